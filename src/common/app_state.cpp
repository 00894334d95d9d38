#include "common/app_state.h"

namespace qb {

namespace {
int editionYear = 1994;
AppState state;
}  // namespace

const std::array<const char*, 12> monthNames = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

double degMinToDegrees(DegMin value) { return value / 100 + (value % 100) / 60.0; }

int predictionYear() { return editionYear; }
void setPredictionYear(int year) { editionYear = year; }

int isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0; }

int lengthOfMonth(int year, int month) {
  static constexpr std::array<int, 12> commonYear = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
  return month == 2 ? 28 + isLeapYear(year) : commonYear[month - 1];
}

int daysInMonth(int month) { return lengthOfMonth(predictionYear(), month + 1); }

AppState& app() { return state; }
void resetApp() { state = AppState{}; }

std::string displayPlaceName(const std::string& name) {
  if (name.empty() || name[0] != '.') return name;
  const char* blanks = " \t\n\v\f\r";
  std::string rest = name.substr(1);
  auto first = rest.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  auto last = rest.find_last_not_of(blanks);
  return rest.substr(first, last - first + 1);
}

}  // namespace qb
