#pragma once
// The tab-separated lines the commands print, and their options: --header (a first line naming
// the columns) and --times hours|hm.
#include <string>

#include "batch/option_reader.h"

namespace qb::batch {

struct LineOptions {
  bool header = false;
  bool clockTimes = false;  // --times hm
};

// --header and --times, writing into options.
Options lineOptions(LineOptions& options);

// A clock time as the lines show it: decimal hours, or HH:MM to the nearest minute (held
// within the day it is reported on) with "--:--" for the no-event sentinel.
std::string clockTime(double hours, double sentinel, bool hm);

}  // namespace qb::batch
