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

}  // namespace qb::batch
