/*
 * Works out a position from miles and keeps the user's list of places packed from slot 0. Angles
 * are whole numbers of degrees times 100 plus minutes, so ordinary addition must be corrected
 * wherever the minutes leave 0 to 59. Deleting a place also adjusts the current selection, since
 * later places change their index.
 */
#include "places/special_places.h"

#include <cctype>
#include <cmath>

#include "places/place_database.h"

namespace qb {

void addMinutes(DegMin& value, int sign, double minutes) {
  int v = value;
  int m = static_cast<int>(std::floor(minutes + 0.5));
  while (m > 59) {
    v += sign * 100;
    m -= 60;
  }
  // For 4410 less 20 minutes, 10 < 20, so 4410 - 40 = 4370, and taking off 20 gives 4350.
  if (sign == -1 && v % 100 < m) v -= 40;  // borrow a degree as 60 minutes
  v += sign * m;
  if (v % 100 > 59) v += 40;  // carry 60 minutes into a degree
  value = static_cast<DegMin>(v);
}

int directionSign(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'N':
    case 'W':
      return 1;
    case 'S':
    case 'E':
      return -1;
    default:
      return 0;
  }
}

Position offsetByMiles(Position from, int latitudeSign, int latitudeMiles, int longitudeSign,
                       int longitudeMiles) {
  constexpr double radiansPerDegree = 0.017453292519943295;
  Position to = from;
  addMinutes(to.latitude, latitudeSign, latitudeMiles * minutesPerMile);
  double phi = degMinToDegrees(to.latitude) * radiansPerDegree;
  // The latitude must already be moved, as its cosine sets the scale. From 4351, 10 miles north is
  // 9 minutes, giving 4400; 10 miles west is then 8.69 / 0.719, or 12 minutes.
  addMinutes(to.longitude, longitudeSign, longitudeMiles * minutesPerMile / std::cos(phi));
  return to;
}

std::string specialPlaceName(std::string_view text) {
  // The cut comes before the trimming, so leading blanks use up part of the allowed length.
  std::string name(text.substr(0, maxPlaceNameLength));
  for (char& c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = ' ';
  }
  auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool addSpecialPlace(SpecialPlaceList& list, const SpecialPlace& place) {
  if (list.count >= maxSpecialPlaces) return false;
  SpecialPlace& slot = list.slots[list.count++];
  slot = place;
  slot.name = specialPlaceName(place.name);
  return true;
}

bool deleteSpecialPlace(const PlaceDatabase& places, SpecialPlaceList& list,
                        PlaceSelection& selection, int index) {
  if (index < 0 || index >= list.count) return false;
  for (int i = index; i + 1 < list.count; ++i) list.slots[i] = list.slots[i + 1];
  // The last slot still holds a copy after the shift, so it is cleared as the count drops.
  list.slots[--list.count] = SpecialPlace{};

  if (!isSpecialArea(places, selection.region, selection.area) || selection.place < index)
    return false;
  if (selection.place > index) {
    --selection.place;  // the same place, one slot up: nothing the user sees changes
    return false;
  }
  selection.area = 0;
  selection.place = 0;
  return true;
}

}  // namespace qb
