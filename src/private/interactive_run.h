// An interactive run: headless, in the terminal or in a window, as the options say.
#pragma once

#include <string>
#include <vector>

namespace qb {

int runWithOptions(const std::vector<std::string>& args);

}  // namespace qb
