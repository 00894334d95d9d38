// quillbrook places: the names --place finds, for scripts and for the shell's completion.
#include <ostream>
#include <set>
#include <string>

#include "batch/private/command.h"
#include "batch/private/place_dates.h"
#include "places/editions/editions.h"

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
  PlaceDateOptions chosen;
  const Options options = placeDateOptions(chosen, {"--edition", "--profile"});
  if (const int status = readCommandLine(context, "places", args, options, {usage}))
    return status < 0 ? 0 : status;
  std::string error;
  const std::optional<SpecialPlaceList> specials = specialPlacesOf(chosen, error);
  if (!specials) return commandError(context, "places", error);
  std::set<std::string_view> listed;
  for (const Region& region : chosen.edition->places.regions) {
    for (const Area& area : region.areas) {
      for (const StoredPlace& place : area.places) {
        if (listed.insert(place.name).second) context.out << place.name << "\n";
      }
    }
  }
  for (int i = 0; i < specials->count; ++i) context.out << specials->slots[i].name << "\n";
  return 0;
}

}  // namespace qb::batch
