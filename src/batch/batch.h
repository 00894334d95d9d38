#pragma once
// The non-interactive commands. Each takes the words after its name and returns the exit
// status: 0 done, 2 bad arguments (a one-line error on standard error).
#include <string>
#include <vector>

namespace qb::batch {

int runEvents(const std::vector<std::string>& args);
int runBest(const std::vector<std::string>& args);
int runChart(const std::vector<std::string>& args);
int runPrint(const std::vector<std::string>& args);
int runPrinters(const std::vector<std::string>& args);

}  // namespace qb::batch
