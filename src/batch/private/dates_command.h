#pragma once
// A command that reports on a place's dates, a line a date or a period (events, best), and the
// reading of its command line.
#include <string_view>

#include "batch/private/command.h"
#include "batch/private/line_format.h"
#include "batch/private/place_dates.h"

namespace qb::batch {

struct DatesCommand {
  std::string_view name;       // in its messages: "events"
  std::string_view usageHead;  // its usage's Usage lines and what it prints
  std::string_view ownHelp;    // the help lines of its own options
  bool ics;                    // whether it has --ics besides --json
};

enum class DatesFormat { lines, json, ics };

// What such a command is asked for.
struct DatesRequest {
  PlaceDates placeDates;
  const Edition* edition = nullptr;  // --edition's
  LineOptions lines;
  DatesFormat format = DatesFormat::lines;  // --json, --ics
};

// Reads the command's arguments (the place and date options, the lines' options, --json, --ics
// where it has it, its own options, --help) and resolves the place and dates. Returns 0 with
// request filled, -1 once --help has shown the usage, or 2 after a one-line reason on the
// context's err.
int readDatesRequest(const DatesCommand& command, Args args, const Context& context,
                     DatesRequest& request, Options own = {});

}  // namespace qb::batch
