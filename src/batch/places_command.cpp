// quillbrook places: the names --place finds, for scripts and for the shell's completion.
#include <ostream>
#include <set>
#include <string>

#include "batch/named_choices.h"
#include "batch/private/command.h"
#include "places/editions/editions.h"
#include "places/profile_lines.h"
#include "places/profile_location.h"

namespace qb::batch {

int runPlaces(Args args, const Context& context) {
  constexpr std::string_view usage =
      "Usage: quillbrook places [--edition E] [--profile FILE]\n"
      "\n"
      "Lists the names that --place finds, one a line: the edition's places in stored\n"
      "order, a name that repeats once, then your special places.\n"
      "\n"
      "  --edition E         vt (Vermont, the default), nh, ct or ri\n"
      "  --profile FILE      the profile whose special places are listed (default: the\n"
      "                      interactive program's)\n";
  const Edition* edition = &editions().front();
  std::string profile;
  const Options options = {
      {"--edition", "--edition needs vt, nh, ct or ri",
       [&edition](const std::string& value) {
         std::string error;
         edition = parseEdition(value, error);
         return error;
       }},
      {"--profile", "--profile needs a file",
       [&profile](const std::string& value) {
         profile = value;
         return value.empty() ? "--profile needs a file" : std::string();
       }},
  };
  if (const int status = readCommandLine(context, "places", args, options, {usage}))
    return status < 0 ? 0 : status;
  const PlaceDatabase& places = edition->places;
  std::set<std::string_view> listed;
  for (const Region& region : places.regions) {
    for (const Area& area : region.areas) {
      for (const StoredPlace& place : area.places) {
        if (listed.insert(place.name).second) context.out << place.name << "\n";
      }
    }
  }
  const std::optional<SpecialPlaceList> specials = readProfileSpecialPlaces(
      places, profile.empty() ? defaultProfilePath(edition->profileFileName) : profile);
  if (!specials && !profile.empty())
    return commandError(context, "places", "cannot read the profile '" + profile + "'");
  for (int i = 0; specials && i < specials->count; ++i) {
    context.out << specials->slots[i].name << "\n";
  }
  return 0;
}

}  // namespace qb::batch
