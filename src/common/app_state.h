#pragma once
// The run-wide selections and the shared record types every subsystem reads and writes.
// One global AppState lives for the whole run; the program reaches it through app().
#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace qb {

// Degrees * 100 + minutes (4416 is 44 deg 16 min); latitudes north, longitudes west, unsigned
// in meaning. Two values compare as angles by plain integer comparison.
using DegMin = std::int16_t;

// Decimal degrees of a DegMin value.
double degMinToDegrees(DegMin value);

// The edition year every date lies in; 1994 unless the command line says otherwise.
int predictionYear();
void setPredictionYear(int year);

// 1 for a leap year (divisible by 4 and not by 100, or by 400), else 0.
int isLeapYear(int year);

// The length of a month (1 = January) of `year`.
int lengthOfMonth(int year, int month);
// The length of a month (0 = January, as AppState counts) of predictionYear.
int daysInMonth(int month);
extern const std::array<const char*, 12> monthNames;

struct Place {
  std::string name;  // at most 20 characters
  DegMin latitude = 0;
  DegMin longitude = 0;
  std::int16_t timeZone = 5;  // hours west of Greenwich
};

// A date as people write it: month 1 = January, day 1-based.
struct LocalDate {
  int year = 1994;
  int month = 1;
  int day = 1;
  auto operator<=>(const LocalDate&) const = default;
};

// One of the user's own places, kept in the profile.
using SpecialPlace = Place;

inline constexpr int maxSpecialPlaces = 21;
inline constexpr int maxPlaceNameLength = 20;

// Slots in use are always the first `count`; slot order is display, file and index order.
struct SpecialPlaceList {
  std::array<SpecialPlace, maxSpecialPlaces> slots{};
  std::uint16_t count = 0;
};

struct AppState {
  std::int16_t regionIndex = 0;
  std::int16_t areaIndex = 0;
  std::int16_t placeIndex = 0;
  std::string areaName;
  std::string placeName;
  DegMin latitude = 0;
  DegMin longitude = 0;
  std::int16_t timeZone = 5;
  std::uint16_t month = 0;         // 0 = January
  std::uint16_t day = 1;           // 1-based
  std::uint16_t firstWeekday = 0;  // weekday of day 1 of month, 0 = Sunday
  std::uint16_t printerModel = 46;
  std::string outputPort = "LPT1";  // at most 9 characters
  SpecialPlaceList specialPlaces;
};

AppState& app();
// Puts a fresh default state in place (tests, and the start of a run).
void resetApp();

// The display form of a place name: a name beginning with '.' loses the dot and its
// surrounding white space; any other name is shown as it is.
std::string displayPlaceName(const std::string& name);

}  // namespace qb
