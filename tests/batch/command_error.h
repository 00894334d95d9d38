#pragma once
// What a command says of a bad command line: one line of error, then the hint of its --help.
#include <gtest/gtest.h>

#include <string>

namespace qb::testing {

inline ::testing::AssertionResult isErrorWithHint(const std::string& err,
                                                  const std::string& command) {
  const std::string hint = "Try 'quillbrook " + command + " --help'.\n";
  const std::size_t lineEnd = err.find('\n');
  if (lineEnd == std::string::npos || err.substr(lineEnd + 1) != hint)
    return ::testing::AssertionFailure() << "not one line and the hint: " << err;
  return ::testing::AssertionSuccess();
}

}  // namespace qb::testing
