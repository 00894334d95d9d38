#pragma once
// The non-interactive commands (events, best, chart, print, printers).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "pc/time_zone.h"

namespace qb::batch {

// What a run knows besides its words.
struct RunSettings {
  pc::TimeZoneSetting zone;  // the clock rule of local times, TZ's (EST5EDT when unset)
  std::int64_t now = 0;      // the clock, seconds since 1970: today, and the year of dates
  // The time written into files (a calendar's stamp): SOURCE_DATE_EPOCH's, for reproducible
  // files, else the clock.
  std::optional<std::int64_t> fileTime = std::nullopt;
};

// The process's settings: TZ and SOURCE_DATE_EPOCH, read here once, and the clock.
RunSettings processSettings();

// Runs the command that args name first, with the words after it (args as after the program's
// name: {"best", "--place", "Montpelier", "--date", "05-21", "--json"}). What it prints,
// pictures and print jobs sent to "-" included, goes to out, its errors to err (one line, and
// for a bad command line the hint "Try 'quillbrook NAME --help'.");
// returns the exit status: 0 done, 1 failed, 2 bad arguments. out is taken for a terminal
// (which a picture would garble) only when it is std::cout on a terminal.
int run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
        const RunSettings& settings = processSettings());

// Whether word names a command.
bool isCommand(std::string_view word);

// The commands' names as a message lists them, then those of `more` (the program's own words):
// "events, best, chart, print or printers".
std::string commandNames(std::initializer_list<std::string_view> more = {});

}  // namespace qb::batch
