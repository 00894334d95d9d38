#pragma once
// Dates as the server counts them: today on its clock, a day later, a range's length, the time
// left until midnight. Dates are written YYYY-MM-DD, as the batch commands take them.
#include <ctime>
#include <optional>
#include <string>

#include "pc/time_zone.h"

namespace qb::serve {

struct Day {
  int year, month, day;
};

// "YYYY-MM-DD" of a date that exists; nothing for anything else.
std::optional<Day> parseIsoDay(const std::string& text);
std::string isoDay(Day day);

// A date as the commands take it, "YYYY-MM-DD" or "MM-DD" (one or two digits each) in year.
std::optional<Day> parseCommandDay(const std::string& text, int year);

// Days since 1970-01-01.
long dayNumber(Day day);
Day dayOfNumber(long number);
inline Day addDays(Day day, long days) { return dayOfNumber(dayNumber(day) + days); }

// The date, and the seconds until the next midnight, on the zone's clock at the instant.
Day localDay(std::time_t when, const pc::TimeZoneSetting& zone);
long secondsToMidnight(std::time_t when, const pc::TimeZoneSetting& zone);

}  // namespace qb::serve
