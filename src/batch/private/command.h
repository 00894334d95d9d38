#pragma once
// What a command runs with, and the commands. A command is a function of its words (those
// after its name) and the context; it returns the exit status: 0 done, 2 bad arguments (a
// one-line error and the hint of --help on the context's err), 1 a failure it has reported.
// To add one, write its file, declare its function here and list it in batch.cpp's table.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/dates.h"
#include "batch/option_reader.h"
#include "pc/time_zone.h"

namespace qb::batch {

struct Context {
  std::ostream& out;   // what the command prints, pictures and print jobs sent to "-" included
  std::ostream& err;   // its messages
  bool outIsTerminal;  // out is a terminal, which takes no picture or print job
  pc::TimeZoneSetting zone;  // the clock rule of every local time (TZ)
  Calendar calendar;         // today and the year of dates without one
  std::int64_t fileTime;     // the time written into files (SOURCE_DATE_EPOCH, else now)
};

using Args = std::span<const std::string>;

int runEvents(Args args, const Context& context);
int runBest(Args args, const Context& context);
int runChart(Args args, const Context& context);
int runPrint(Args args, const Context& context);
int runPrinters(Args args, const Context& context);
int runPlaces(Args args, const Context& context);
int runTides(Args args, const Context& context);
int runMonth(Args args, const Context& context);

// Reads a command's words with its options. Returns 0 when every word was taken, -1 once the
// usage (its parts in turn and the line of --help) is shown on out for --help, else 2 after
// the command's error.
int readCommandLine(const Context& context, std::string_view name, Args args,
                    const Options& options, const std::vector<std::string_view>& usage);

// The command's error, "quillbrook NAME: message" and the line "Try 'quillbrook NAME --help'.",
// and its status, 2.
int commandError(const Context& context, std::string_view name, const std::string& message);

}  // namespace qb::batch
