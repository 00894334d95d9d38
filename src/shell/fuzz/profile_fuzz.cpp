// Feeds arbitrary bytes to the profile reader as the file's contents. Whatever they are, the
// reader must end with a valid selection, printer and port, and a profile saved from that
// state must read back to the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/place.h"
#include "places/place_database.h"
#include "shell/profile.h"
#include "state/app_state.h"

namespace {

void loadText(const std::string& text) { qb::loadProfileText(qb::placeDatabase, text); }

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::app() = qb::AppState{};
  loadText(std::string(reinterpret_cast<const char*>(data), size));

  const qb::AppState& s = qb::app();
  require(s.regionIndex >= 0 && s.regionIndex < qb::placeDatabase.regionCount());
  require(s.areaIndex >= 0 && s.areaIndex <= qb::placeDatabase.regions[s.regionIndex].areaCount());
  require(s.printerModel <= 123);
  require(qb::isValidOutputPort(s.outputPort));
  require(s.specialPlaces.count <= qb::maxSpecialPlaces);
  for (int i = 0; i < s.specialPlaces.count; ++i) {
    const qb::SpecialPlace& place = s.specialPlaces.slots[i];
    require(place.name.size() <= qb::maxPlaceNameLength);
    require(qb::isInsideState(qb::placeDatabase, place.latitude, place.longitude));
    require(place.timeZone >= 5 && place.timeZone <= 10);
  }

  std::string saved = qb::profileText();
  loadText(saved);
  require(qb::profileText() == saved);
  return 0;
}
