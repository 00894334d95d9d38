#pragma once
// The calendar's plain values: a date as people write it and the lengths of months and years.
#include <array>
#include <compare>

namespace qb {

// A date as people write it: month 1 = January, day 1-based.
struct LocalDate {
  int year = 1994;
  int month = 1;
  int day = 1;
  auto operator<=>(const LocalDate&) const = default;
};

// 1 for a leap year (divisible by 4 and not by 100, or by 400), else 0.
int isLeapYear(int year);

// The length of a month (1 = January) of `year`.
int lengthOfMonth(int year, int month);

extern const std::array<const char*, 12> monthNames;

}  // namespace qb
