#pragma once
// The program's run: start-up, the main menu loop and shut-down, on the installed pc::Machine.
#include <string>

#include "places/editions/editions.h"

namespace qb {

struct ProgramResult {
  int status = 0;       // the process exit status
  std::string message;  // a line for standard output once the screen is given back, or empty
  std::string note;     // a line for standard error then (about the profile), or empty
};

// The run of one edition: its places, and its profile unless --profile chose another; every
// date of it lies in year.
ProgramResult runProgram(const Edition& edition, int year);

}  // namespace qb
