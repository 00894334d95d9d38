#pragma once
// The run's state: the current place and date and the printer, which the profile keeps and
// the dialogs change. One AppState lives for the whole interactive run; the shell and the
// place dialogs reach it through app(), and hand everything below them values.
#include <cstdint>
#include <string>

#include "common/place.h"

namespace qb {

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

// The state of the run (tests put a fresh one in place with app() = AppState{}).
AppState& app();

}  // namespace qb
