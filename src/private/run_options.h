// The options of an interactive run, as the user writes them, and the program's usage.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontend/terminal/terminal_host.h"
#include "pc/machine.h"
#include "pc/time_zone.h"
#include "places/editions/editions.h"

namespace qb {

extern const char* const usage;

struct RunOptions {
  enum class Frontend { terminal, window, headless } frontend = Frontend::terminal;
  std::string keysFile;
  std::string snapDir = ".";
  bool clockGiven = false;
  std::int64_t clock = 0;
  std::optional<int> year;
  const Edition* edition = &editions().front();
  std::string profile;  // --profile, else the edition's own
  pc::MachineConfig machine{.timeZone = pc::parseTimeZone(std::getenv("TZ"))};  // read once
  TerminalOptions terminal;
};

// Says what is wrong with the command line, and where to learn better; returns the status 2.
int badUsage(const std::string& message);

// Reads the options of an interactive run into options. Returns the exit status when the run
// ends there (--help, --version, a bad option), nothing when it goes on.
std::optional<int> readRunOptions(const std::vector<std::string>& args, RunOptions& options);

}  // namespace qb
