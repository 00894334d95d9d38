#include "batch/private/place_dates.h"

#include <algorithm>

#include "batch/named_choices.h"
#include "batch/private/positions.h"
#include "places/place_lookup.h"
#include "places/profile_lines.h"
#include "places/profile_location.h"

namespace qb::batch {

Options placeDateOptions(PlaceDateOptions& options, std::initializer_list<std::string_view> names) {
  const auto text = [](std::string& field) {
    return [&field](const std::string& value) {
      field = value;
      return std::string();
    };
  };
  const std::string dateNeeds = " needs MM-DD, YYYY-MM-DD or today";
  Options all = {
      {"--place", "--place needs a place name", text(options.place)},
      {"--at", "--at needs LAT,LON[,ZONE]", text(options.at)},
      {"--profile", "--profile needs a file", text(options.profile)},
      {"--date", "--date" + dateNeeds, text(options.date)},
      {"--from", "--from" + dateNeeds, text(options.from)},
      {"--to", "--to" + dateNeeds, text(options.to)},
      {"--year", "--year needs a year from 1990 to 2100",
       [&options](const std::string& value) {
         std::string error;
         options.year = parseYear(value, error);
         return error;
       }},
      {"--edition", "--edition needs vt, nh, ct or ri",
       [&options](const std::string& value) {
         std::string error;
         options.edition = parseEdition(value, error);
         return error;
       }},
  };
  if (names.size() == 0) return all;
  std::erase_if(all,
                [&](const Option& o) { return std::ranges::find(names, o.name) == names.end(); });
  return all;
}

std::optional<SpecialPlaceList> specialPlacesOf(const PlaceDateOptions& options,
                                                std::string& error) {
  if (options.profile.empty()) {
    return readProfileSpecialPlaces(options.edition->places,
                                    defaultProfilePath(options.edition->profileFileName))
        .value_or(SpecialPlaceList{});
  }
  std::optional<SpecialPlaceList> specials =
      readProfileSpecialPlaces(options.edition->places, options.profile);
  if (!specials) error = "cannot read the profile '" + options.profile + "'";
  return specials;
}

bool resolvePlaceDates(const PlaceDateOptions& options, const Calendar& calendar,
                       PlaceDates& result, std::string& error) {
  if (options.place.empty() == options.at.empty()) {
    error = "give either --place NAME or --at LAT,LON[,ZONE]";
    return false;
  }
  if (!options.date.empty() && (!options.from.empty() || !options.to.empty())) {
    error = "give --date or --from and --to, not both";
    return false;
  }
  if (options.date.empty() && (options.from.empty() || options.to.empty())) {
    error = "give --date D or --from D --to D (D is MM-DD, YYYY-MM-DD or today)";
    return false;
  }
  if (!options.at.empty()) {
    const std::optional<Position> at = parseAt(options.at, error);
    if (!at) return false;
    result.place = Place{"", at->latitude, at->longitude, at->timeZone};
  } else {
    const std::optional<SpecialPlaceList> specials = specialPlacesOf(options, error);
    if (!specials) return false;
    const PlaceLookup lookup = lookupPlace(options.edition->places, options.place, *specials);
    if (!lookup.found) {
      error = lookup.error;
      return false;
    }
    result.place = lookup.place;
  }
  // Dates are read once every option is known, whatever their order.
  const std::optional<DateRange> range =
      resolveDateRange(options.date, options.from, options.to, options.year, calendar, error);
  if (!range) return false;
  result.dates.clear();
  for (CivilDate d = range->first; d <= range->last; d = nextDay(d)) result.dates.push_back(d);
  return true;
}

}  // namespace qb::batch
