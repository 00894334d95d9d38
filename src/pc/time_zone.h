#pragma once
// The run-time library's zone setting and the TZ string it is read from.
//
// TZ form: a three-letter zone name, the hours west of Greenwich (an optional sign, one or
// two digits, at most 23), and optionally a three-letter daylight-saving name: "EST5EDT",
// "CST6CDT", "PST8" (no daylight-saving time), "JST-9". Anything after the daylight name is
// ignored; text after the hours that is not three letters means no daylight-saving time.
// An unset TZ, an empty one, or one without a valid name and hours ("XYZ", "E5", "EST",
// "EST123") gives the default EST5EDT.
#include <array>
#include <cstdint>

namespace pc {

struct TimeZoneSetting {
  std::array<char, 4> standardName{'E', 'S', 'T', '\0'};
  std::array<char, 4> daylightName{'E', 'D', 'T', '\0'};  // empty without daylight-saving time
  std::int64_t secondsWest = 5 * 3600;
  bool daylight = true;
};

// Reads a TZ string; nullptr stands for an unset variable. Never fails: see the fallback above.
TimeZoneSetting parseTimeZone(const char* tz);

}  // namespace pc
