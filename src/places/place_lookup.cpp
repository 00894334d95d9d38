/*
 * Turns a typed place name into one database place or a one-line error that helps the user type a
 * better one. The lookup goes from strict to loose: the whole text as a name, then the text split
 * into name and area, and last a search by sound that only supplies suggestions. Only a single
 * exact match is accepted, so an ambiguous name is never settled by database order.
 */
#include "places/place_lookup.h"

#include <cctype>
#include <utility>
#include <vector>

#include "places/name_search.h"
#include "places/place_database.h"

namespace qb {

namespace {

std::string trimmed(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  // A text of blanks alone becomes empty here; without this return substr would be called with
  // npos and throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameText(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Both texts must end together, or a mere prefix would pass: "Barre" against "Barre Town" stops
  // at i = 5 with a blank still in b.
  return i == a.size() && b[i] == '\0';
}

// Places named name, in database order; with an area given, only that area's.
std::vector<PlaceSelection> placesNamed(const PlaceDatabase& places, const std::string& name,
                                        const std::string* areaName) {
  std::vector<PlaceSelection> found;
  for (int r = 0; r < places.regionCount(); ++r) {
    for (int a = 0; a < places.regions[r].areaCount(); ++a) {
      const Area& area = places.areaAt(r, a);
      // The area is compared by name, not index, so areas of the same name in different regions
      // are all searched.
      if (areaName != nullptr && !sameText(*areaName, area.name)) continue;
      for (int p = 0; p < area.placeCount(); ++p) {
        if (sameText(name, area.places[p].name)) found.push_back({r, a, p});
      }
    }
  }
  return found;
}

std::string qualified(const PlaceDatabase& places, const PlaceSelection& w) {
  return std::string(places.placeAt(w.region, w.area, w.place).name) + ", " +
         places.areaAt(w.region, w.area).name;
}

// Candidates are separated by "; " since stored names may hold commas.
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : "; ") + item;
  return text;
}

PlaceLookup foundAt(const PlaceDatabase& places, const PlaceSelection& w) {
  PlaceLookup result;
  const Area& area = places.areaAt(w.region, w.area);
  const StoredPlace& place = area.places[w.place];
  result.found = true;
  // A stored place has no time zone of its own; it takes that of its area.
  result.place = {place.name, place.latitude, place.longitude, area.timeZone};
  result.regionIndex = w.region;
  result.areaIndex = w.area;
  result.placeIndex = w.place;
  return result;
}

// The error quotes what was typed; control characters in it must not break the one line.
PlaceLookup notFound(std::string error) {
  for (char& c : error) {
    if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
  }
  PlaceLookup result;
  result.error = std::move(error);
  return result;
}

std::string qualifiedList(const PlaceDatabase& places, const std::vector<PlaceSelection>& found) {
  std::vector<std::string> items;
  for (const PlaceSelection& w : found) items.push_back(qualified(places, w));
  return listed(items);
}

}  // namespace

PlaceLookup lookupPlace(const PlaceDatabase& places, const std::string& name) {
  std::string wanted = trimmed(name);
  std::vector<PlaceSelection> matches = placesNamed(places, wanted, nullptr);
  // Exactly one match is required; with none, the code goes on to read the text as name and area.
  if (matches.size() == 1) return foundAt(places, matches[0]);
  if (matches.size() > 1) {
    return notFound("place \"" + wanted +
                    "\" occurs in several areas; give one of: " + qualifiedList(places, matches));
  }
  // Stored names may hold a comma themselves ("Cookville, Corinth"), so the whole text was
  // tried as a name first; now it is split at its last comma into name and area.
  auto comma = wanted.rfind(',');
  if (comma != std::string::npos) {
    // Both halves are trimmed again, because the blank after the comma would otherwise stay in the
    // area name and spoil the comparison.
    std::string placeName = trimmed(wanted.substr(0, comma));
    std::string areaName = trimmed(wanted.substr(comma + 1));
    matches = placesNamed(places, placeName, &areaName);
    if (matches.size() == 1) return foundAt(places, matches[0]);
    // The name is searched again without the area, so that a right name with a wrong area is
    // answered with the areas that do have it.
    std::vector<PlaceSelection> elsewhere = placesNamed(places, placeName, nullptr);
    if (!elsewhere.empty()) {
      return notFound("no place \"" + placeName + "\" in area \"" + areaName +
                      "\"; give one of: " + qualifiedList(places, elsewhere));
    }
  }
  // Suggestions only, never taken as the answer. The search yields nothing for an empty text or
  // one over 30 characters, and the error then ends after the quoted name.
  std::vector<std::string> similar;
  for (const SearchCandidate& c : searchPlaces(places, wanted).candidates) {
    similar.push_back(searchResultItem(c));
  }
  std::string error = "unknown place \"" + wanted + "\"";
  if (!similar.empty()) error += "; similar: " + listed(similar);
  return notFound(error);
}

}  // namespace qb
