#include "batch/private/line_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qb::batch {

Options lineOptions(LineOptions& options) {
  return {{"--header", "",
           [&options](const std::string&) {
             options.header = true;
             return std::string();
           }},
          {"--times", "--times needs hours or hm", [&options](const std::string& value) {
             if (value != "hours" && value != "hm")
               return "unknown --times '" + value + "' (hours or hm)";
             options.clockTimes = value == "hm";
             options.timesGiven = true;
             return std::string();
           }}};
}

std::string clockTime(double hours, double sentinel, bool hm) {
  char text[32];
  if (!hm) {
    // printf's "%.4f", at a tenth of its cost (a year of events formats 1,460 of them)
    return {text, std::to_chars(text, text + sizeof text, hours, std::chars_format::fixed, 4).ptr};
  } else if (hours == sentinel) {
    return "--:--";
  } else {
    const int minutes = std::min(static_cast<int>(std::lround(hours * 60)), 24 * 60 - 1);
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  }
  return text;
}

std::string clockOf(const pc::DosTm& tm, bool hm) {
  return clockTime(tm.tm_hour + tm.tm_min / 60.0, -1.0, hm);
}

std::string dateText(CivilDate d) {
  // "%04d-%02d-%02d" by hand: a year of lines formats hundreds of dates.
  std::string text = "0000-00-00";
  for (int i = 3, y = d.year; i >= 0; --i, y /= 10) text[i] = static_cast<char>('0' + y % 10);
  text[5] = static_cast<char>('0' + d.month / 10);
  text[6] = static_cast<char>('0' + d.month % 10);
  text[8] = static_cast<char>('0' + d.day / 10);
  text[9] = static_cast<char>('0' + d.day % 10);
  return text;
}

std::string isoLocal(std::int64_t t, const pc::TimeZoneSetting& zone) {
  const pc::DosTm tm = pc::localtime(zone, t);
  const std::int64_t east = -(zone.secondsWest - (tm.tm_isdst > 0 ? 3600 : 0));  // -14400 in EDT
  const std::int64_t off = east < 0 ? -east : east;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, east < 0 ? '-' : '+',
                static_cast<int>(off / 3600), static_cast<int>(off % 3600 / 60));
  return text;
}

}  // namespace qb::batch
