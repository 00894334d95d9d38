#pragma once
// A batch command run with its standard output and error captured, and output split in lines.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace qb::testing {

struct CommandResult {
  int status;
  std::string out, err;
};

inline CommandResult runCaptured(int (*command)(const std::vector<std::string>&),
                                 const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
  const int status = command(args);
  std::cout.rdbuf(savedOut);
  std::cerr.rdbuf(savedErr);
  return {status, out.str(), err.str()};
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

}  // namespace qb::testing
