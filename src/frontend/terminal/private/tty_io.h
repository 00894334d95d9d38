#pragma once
// Raw writes to the terminal, for what ncurses does not know how to say (pictures, mouse
// modes, queries).
#include <string_view>

namespace qb::terminal {

// Writes all of `bytes`, retrying after interruptions; false when the terminal is gone.
bool writeAll(int fd, std::string_view bytes);

}  // namespace qb::terminal
