#pragma once
// A batch command run with its standard output and error captured, and output split in lines.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"

namespace qb::testing {

struct CommandResult {
  int status;
  std::string out, err;
};

// The command `name` run on args with the process's standard output and error.
inline int runCommand(const std::string& name, std::vector<std::string> args) {
  args.insert(args.begin(), name);
  return batch::run(args, std::cout, std::cerr);
}

// The command `name` run on args with its output and messages captured.
inline CommandResult runCaptured(const std::string& name, std::vector<std::string> args) {
  args.insert(args.begin(), name);
  std::ostringstream out, err;
  const int status = batch::run(args, out, err);
  return {status, out.str(), err.str()};
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

}  // namespace qb::testing
