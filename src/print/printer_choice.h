#pragma once
// The printer the user assigned: a model of the table and the output it is connected to.
#include <string>

namespace qb {

struct PrinterChoice {
  int model = 46;             // index into the printer models
  std::string port = "LPT1";  // "LPT1".."LPT3", "COM1".."COM4" or a date file "F0916.DAT"
};

}  // namespace qb
