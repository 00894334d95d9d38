#pragma once
// The program's run: start-up, the main menu loop and shut-down, on the installed pc::Machine.
#include <string>

namespace qb {

struct ProgramResult {
  int status = 0;       // the process exit status
  std::string message;  // a line for standard output once the screen is given back, or empty
};

ProgramResult runProgram();

}  // namespace qb
