#include "common/calendar.h"

namespace qb {

const std::array<const char*, 12> monthNames = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

int isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0; }

int lengthOfMonth(int year, int month) {
  static constexpr std::array<int, 12> commonYear = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
  return month == 2 ? 28 + isLeapYear(year) : commonYear[month - 1];
}

}  // namespace qb
