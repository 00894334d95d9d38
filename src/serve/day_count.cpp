#include "serve/private/day_count.h"

#include <cstdio>

#include "pc/dos_time.h"

namespace qb::serve {

long dayNumber(Day d) { return static_cast<long>(pc::daysFromCivil(d.year, d.month, d.day)); }

// The proleptic Gregorian calendar counted in eras of 400 years (146097 days).
Day dayOfNumber(long number) {
  const long z = number + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long dayOfEra = z - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::optional<Day> parseIsoDay(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const Day day{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                std::stoi(text.substr(8, 2))};
  const Day back = dayOfNumber(dayNumber(day));
  if (day.month < 1 || day.month > 12 || back.month != day.month || back.day != day.day)
    return std::nullopt;
  return day;
}

std::optional<Day> parseCommandDay(const std::string& text, int year) {
  if (std::optional<Day> day = parseIsoDay(text)) return day;
  const std::size_t dash = text.find('-');
  const auto digits = [](const std::string& s) {
    return !s.empty() && s.size() <= 2 && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (dash == std::string::npos || !digits(text.substr(0, dash)) || !digits(text.substr(dash + 1)))
    return std::nullopt;
  return parseIsoDay(
      isoDay({year, std::stoi(text.substr(0, dash)), std::stoi(text.substr(dash + 1))}));
}

std::string isoDay(Day day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

Day localDay(std::time_t when, const pc::TimeZoneSetting& zone) {
  const pc::DosTm local = pc::localtime(zone, when);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

long secondsToMidnight(std::time_t when, const pc::TimeZoneSetting& zone) {
  const pc::DosTm local = pc::localtime(zone, when);
  const long left = 86400L - (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec);
  // A day of a clock change is 23 or 25 hours long.
  const long change = (pc::isDaylightTime(zone, when) ? 3600 : 0) -
                      (pc::isDaylightTime(zone, when + left) ? 3600 : 0);
  return left + change;
}

}  // namespace qb::serve
