#pragma once
// The options that choose a place and dates (--place NAME | --at POSITION, --date D | --from D
// --to D, --year YYYY, --edition E: whose places --place names, --profile FILE: whose special
// places it names), read as given and then checked together.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/dates.h"
#include "batch/option_reader.h"
#include "common/calendar.h"
#include "common/place.h"
#include "places/editions/editions.h"

namespace qb::batch {

struct PlaceDateOptions {
  const Edition* edition = &editions().front();
  std::string place;    // --place
  std::string at;       // --at
  std::string profile;  // --profile, else the one the interactive program would use
  std::string date, from, to;
  std::optional<int> year;  // --year
};

// Those of the options that names lists (all of them when it is empty), writing into options.
Options placeDateOptions(PlaceDateOptions& options,
                         std::initializer_list<std::string_view> names = {});

// A place and its dates, checked.
struct PlaceDates {
  Place place;                   // name empty for a position given with --at
  std::vector<CivilDate> dates;  // one, or the range from first to last, in order
};

// The special places --place finds: those of the profile the interactive program would use
// (none when it has none yet), or of --profile's file, which must be there (nothing, with the
// reason in error, when it cannot be read).
std::optional<SpecialPlaceList> specialPlacesOf(const PlaceDateOptions& options,
                                                std::string& error);

// Checks the options together. A date without a year lies in --year's year; without --year, in
// the year of a full date given with the other option, else in the calendar's year. A range of
// full dates may cross the end of a year. False with a one-line reason in error.
bool resolvePlaceDates(const PlaceDateOptions& options, const Calendar& calendar,
                       PlaceDates& result, std::string& error);

// The help lines of the options, in the order the usages list them.
inline constexpr std::string_view placeHelp =
    "  --place NAME        a place of the edition or one of your special places\n"
    "                      (\"NAME, AREA\" where a name repeats, \"NAME, Special\"\n"
    "                      for yours)\n"
    "  --profile FILE      the profile whose special places --place finds (default:\n"
    "                      the interactive program's, in the current directory or\n"
    "                      $XDG_CONFIG_HOME/quillbrook or ~/.config/quillbrook)\n";
inline constexpr std::string_view atHelp =
    "  --at LAT,LON[,ZONE] a position: DegMin integers, west positive (4416,7235),\n"
    "                      or decimal degrees, west negative (44.2667,-72.5833 or\n"
    "                      44.2667N,72.5833W); ZONE in hours west of Greenwich\n"
    "                      (default 5)\n";
inline constexpr std::string_view datesHelp =
    "  --date D            one date: MM-DD, YYYY-MM-DD or today\n"
    "  --from D --to D     a range of dates; full dates may cross the end of a year\n"
    "  --year YYYY         the year of MM-DD dates, 1990 to 2100 (default: the\n"
    "                      year of a full date given with them, else this year)\n";
inline constexpr std::string_view editionHelp =
    "  --edition E         the state whose places --place names: vt (Vermont, the\n"
    "                      default), nh (New Hampshire), ct (Connecticut) or ri\n"
    "                      (Rhode Island)\n";

}  // namespace qb::batch
