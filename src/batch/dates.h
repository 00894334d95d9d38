#pragma once
// The dates of the command line: MM-DD, YYYY-MM-DD and today, and the years they lie in. Each
// parser returns the value, or nothing with a one-line reason in error (without the command's
// name).
#include <cstdint>
#include <optional>
#include <string>

#include "common/app_state.h"  // for LocalDate

namespace qb::batch {

struct MonthDay {
  int month;  // 1..12
  int day;    // 1..the month's length
};

// A date of the calendar with its year.
using CivilDate = LocalDate;

// "MM-DD" (one or two digits each) of a date that exists in year: 02-29 only in leap years.
std::optional<MonthDay> parseMonthDay(const std::string& text, int year, std::string& error);

// A date as the command line gives it: "MM-DD" in year, "YYYY-MM-DD" (its own year, 1990 to
// 2100) or "today" (today's date by the clock in the time zone in force).
std::optional<CivilDate> parseDate(const std::string& text, int year, std::string& error);

// Whether the date names its own year (YYYY-MM-DD or today).
bool dateHasYear(const std::string& text);

// The day after a date.
CivilDate nextDay(CivilDate date);

// "YYYY", 1990 to 2100.
std::optional<int> parseYear(const std::string& text, std::string& error);

// The year the clock shows at the instant (seconds since 1970, local time of the zone in force),
// held within 1990 to 2100: the prediction year when the command line names none.
int clockYear(std::int64_t seconds);

}  // namespace qb::batch
