#pragma once
// A batch command run with its standard output and error captured, and output split in lines.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "pc/time_zone.h"

namespace qb::testing {

struct CommandResult {
  int status;
  std::string out, err;
};

// The clock of the commands' runs: 15 June 1994, 12:00 UTC, so that a date without its year
// lies in 1994. The zone and the files' time are the process's, as in a run of the program.
inline constexpr std::int64_t commandClock = 771681600;
inline batch::RunSettings commandSettings() {
  return {pc::parseTimeZone(std::getenv("TZ")), commandClock, batch::processSettings().fileTime};
}

// The command `name` run on args with the process's standard output and error.
inline int runCommand(const std::string& name, std::vector<std::string> args) {
  args.insert(args.begin(), name);
  return batch::run(args, std::cout, std::cerr, commandSettings());
}

// The command `name` run on args with its output and messages captured.
inline CommandResult runCaptured(const std::string& name, std::vector<std::string> args) {
  args.insert(args.begin(), name);
  std::ostringstream out, err;
  const int status = batch::run(args, out, err, commandSettings());
  return {status, out.str(), err.str()};
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

}  // namespace qb::testing
