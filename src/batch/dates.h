#pragma once
// The dates of the command line: MM-DD, YYYY-MM-DD and today, and the years they lie in. Each
// parser returns the value, or nothing with a one-line reason in error (without the command's
// name).
#include <cstdint>
#include <optional>
#include <string>

#include "common/calendar.h"
#include "pc/time_zone.h"

namespace qb::batch {

struct MonthDay {
  int month;  // 1..12
  int day;    // 1..the month's length
};

// A date of the calendar with its year.
using CivilDate = LocalDate;

// "MM-DD" (one or two digits each) of a date that exists in year: 02-29 only in leap years.
std::optional<MonthDay> parseMonthDay(const std::string& text, int year, std::string& error);

// What the dates of a command line are read against: today's date, by the run's clock in its
// zone, and the year of a date written without one (today's, held within 1990 to 2100).
struct Calendar {
  CivilDate today;
  int year = 1994;
};

// The calendar of an instant (seconds since 1970) in a zone.
Calendar calendarAt(std::int64_t seconds, const pc::TimeZoneSetting& zone);

// A date as the command line gives it: "MM-DD" in year, "YYYY-MM-DD" (its own year, 1990 to
// 2100) or "today" (today, which must lie within 1990 to 2100).
std::optional<CivilDate> parseDate(const std::string& text, int year, const CivilDate& today,
                                   std::string& error);

// Whether the date names its own year (YYYY-MM-DD or today).
bool dateHasYear(const std::string& text);

// The first and last dates of a command line: date's alone when it is given, else from's and
// to's. A date without a year lies in year when it is given; without it, in the year of a full
// date among them, else in the calendar's year. Nothing, with a one-line reason in error, for a
// date that is missing or not a date, or a range that runs backwards.
struct DateRange {
  CivilDate first, last;
};
std::optional<DateRange> resolveDateRange(const std::string& date, const std::string& from,
                                          const std::string& to, std::optional<int> year,
                                          const Calendar& calendar, std::string& error);

// The day after a date.
CivilDate nextDay(CivilDate date);

// "YYYY", 1990 to 2100.
std::optional<int> parseYear(const std::string& text, std::string& error);

}  // namespace qb::batch
