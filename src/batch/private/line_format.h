#pragma once
// The tab-separated lines the commands print, and their options: --header (a first line naming
// the columns) and --times hours|hm.
#include <cstdint>
#include <string>

#include "batch/dates.h"  // for CivilDate
#include "batch/option_reader.h"
#include "pc/dos_time.h"

namespace qb::batch {

struct LineOptions {
  bool header = false;
  bool clockTimes = false;  // --times hm (or the command's default)
  bool timesGiven = false;  // --times was given
};

// --header and --times, writing into options.
Options lineOptions(LineOptions& options);

// A clock time as the lines show it: decimal hours, or HH:MM to the nearest minute (held
// within the day it is reported on) with "--:--" for the no-event sentinel.
std::string clockTime(double hours, double sentinel, bool hm);

// The local clock reading of a broken-down time as the lines show it.
std::string clockOf(const pc::DosTm& tm, bool hm);

// "1994-05-21"
std::string dateText(CivilDate d);

// An instant as ISO 8601 local time with its UTC offset: "1994-05-21T05:18:00-04:00".
std::string isoLocal(std::int64_t t, const pc::TimeZoneSetting& zone);

}  // namespace qb::batch
