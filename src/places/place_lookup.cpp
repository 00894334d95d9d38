#include "places/place_lookup.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "places/name_search.h"
#include "places/place_database.h"
#include "places/private/gnis_names.h"
#include "places/private/name_words.h"

namespace qb {

namespace {

constexpr std::string_view specialAreaWord = "Special";

std::string trimmed(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  // A text of blanks alone becomes empty here; without this return substr would be called with
  // npos and throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A place a name may mean: a database place or a special place, with what names it.
struct Named {
  PlaceSelection selection;
  std::string_view name;
  std::string_view areaName;  // as the error qualifies it: the area's, or "Special"
  std::string_view gnisName;  // the full name of a shortened stored name, else empty
  bool special = false;
};

std::vector<Named> everyPlace(const PlaceDatabase& places, const SpecialPlaceList& specials) {
  std::vector<Named> all;
  std::size_t count = specials.count;
  for (const Region& region : places.regions) {
    for (const Area& area : region.areas) count += area.places.size();
  }
  all.reserve(count);
  std::vector<std::vector<std::size_t>> areaStart(places.regions.size());  // where each begins
  for (int r = 0; r < places.regionCount(); ++r) {
    for (int a = 0; a < places.regions[r].areaCount(); ++a) {
      const Area& area = places.areaAt(r, a);
      areaStart[r].push_back(all.size());
      for (int p = 0; p < area.placeCount(); ++p) {
        all.push_back({{r, a, p}, area.places[p].name, area.name, {}, false});
      }
    }
  }
  for (const GnisName& g : gnisNames(places)) {
    all[areaStart[g.region][g.area] + g.place].gnisName = g.name;
  }
  const int specialArea = places.regions[0].areaCount();
  for (int i = 0; i < specials.count; ++i) {
    all.push_back({{0, specialArea, i}, specials.slots[i].name, specialAreaWord, {}, true});
  }
  return all;
}

// An area name without its letter range: "Orleans H-N" is in the county "Orleans".
std::string_view county(std::string_view area) {
  const std::size_t blank = area.rfind(' ');
  if (blank == std::string_view::npos) return area;
  const std::string_view range = area.substr(blank + 1);
  const bool letterRange = range.size() == 3 && range[1] == '-' &&
                           std::isupper(static_cast<unsigned char>(range[0])) &&
                           std::isupper(static_cast<unsigned char>(range[2]));
  return letterRange ? area.substr(0, blank) : area;
}

bool inArea(const Named& n, const std::string& area) {
  if (n.special) return sameLetters(area, specialAreaWord) || sameLetters(area, specialAreaName);
  return sameLetters(area, n.areaName) || sameLetters(area, county(n.areaName));
}

enum class Match { exact, written };

// Whether n is the name wanted, written out (expandedName) when it is to match that way.
bool matches(const Named& n, const std::string& wanted, Match how) {
  if (how == Match::exact) return sameLetters(n.name, wanted);
  return sameLetters(expandedName(n.name), wanted) ||
         (!n.gnisName.empty() && sameLetters(expandedName(n.gnisName), wanted));
}

std::vector<const Named*> named(const std::vector<Named>& all, const std::string& wanted, Match how,
                                const std::string* area) {
  const std::string target = how == Match::exact ? wanted : expandedName(wanted);
  std::vector<const Named*> found;
  for (const Named& n : all) {
    if ((area == nullptr || inArea(n, *area)) && matches(n, target, how)) found.push_back(&n);
  }
  return found;
}

std::string qualified(const Named& n) {
  return std::string(n.name) + ", " + std::string(n.areaName);
}

// Candidates are separated by "; " since stored names may hold commas.
std::string listed(const std::vector<const Named*>& found) {
  std::string text;
  for (const Named* n : found) text += (text.empty() ? "" : "; ") + qualified(*n);
  return text;
}

PlaceLookup foundAt(const PlaceDatabase& places, const SpecialPlaceList& specials, const Named& n) {
  PlaceLookup result;
  const PlaceSelection& w = n.selection;
  result.found = true;
  const ResolvedPlace resolved = resolvePlace(places, w, specials);
  result.place = resolved.place;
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

std::string lowerFull(std::string_view text) {
  std::string full = expandedName(text);
  for (char& c : full) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return full;
}

// Edits (insertions, deletions, replacements) that make one text the other.
std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The names nearest to what was typed: the sound-alikes of the name search and the names a
// few typing slips away, fewest edits first (then in database order), at most maxSuggestions.
std::vector<const Named*> suggestions(const PlaceDatabase& places, const std::vector<Named>& all,
                                      const std::string& wanted) {
  const std::string typed = lowerFull(wanted);
  const std::size_t slips = std::max<std::size_t>(2, typed.size() / 3);
  std::vector<bool> soundsAlike(all.size(), false);
  for (const SearchCandidate& c : searchPlaces(places, wanted).candidates) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].selection == PlaceSelection{c.regionIndex, c.areaIndex, c.placeIndex})
        soundsAlike[i] = true;
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> near;  // edits, index
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::size_t edits = editDistance(typed, lowerFull(all[i].name));
    if (!all[i].gnisName.empty())
      edits = std::min(edits, editDistance(typed, lowerFull(all[i].gnisName)));
    if (edits <= slips || soundsAlike[i]) near.emplace_back(edits, i);
  }
  std::stable_sort(near.begin(), near.end());
  if (near.size() > maxSuggestions) near.resize(maxSuggestions);
  std::vector<const Named*> found;
  for (const auto& [edits, i] : near) found.push_back(&all[i]);
  return found;
}

}  // namespace

PlaceLookup lookupPlace(const PlaceDatabase& places, const std::string& name,
                        const SpecialPlaceList& specials) {
  const std::string wanted = trimmed(name);
  const std::vector<Named> all = everyPlace(places, specials);
  // Stored names may hold a comma themselves ("Cookville, Corinth"), so the whole text is tried
  // as a name first, then split at its last comma into name and area.
  const std::size_t comma = wanted.rfind(',');
  const bool hasArea = comma != std::string::npos;
  const std::string placeName = hasArea ? trimmed(wanted.substr(0, comma)) : wanted;
  const std::string areaName = hasArea ? trimmed(wanted.substr(comma + 1)) : "";
  for (Match how : {Match::exact, Match::written}) {
    std::vector<const Named*> found = named(all, wanted, how, nullptr);
    if (found.size() == 1) return foundAt(places, specials, *found[0]);
    if (found.size() > 1) {
      return notFound("place \"" + wanted +
                      "\" occurs in several areas; give one of: " + listed(found));
    }
    if (!hasArea) continue;
    found = named(all, placeName, how, &areaName);
    if (found.size() == 1) return foundAt(places, specials, *found[0]);
    if (found.size() > 1) {
      return notFound("place \"" + placeName + "\" occurs in several areas of \"" + areaName +
                      "\"; give one of: " + listed(found));
    }
  }
  if (hasArea) {
    std::vector<const Named*> elsewhere = named(all, placeName, Match::written, nullptr);
    if (!elsewhere.empty()) {
      return notFound("no place \"" + placeName + "\" in area \"" + areaName +
                      "\"; give one of: " + listed(elsewhere));
    }
  }
  std::string error = "unknown place \"" + wanted + "\"";
  const std::vector<const Named*> similar = suggestions(places, all, wanted);
  if (!similar.empty()) error += "; similar: " + listed(similar);
  return notFound(error);
}

}  // namespace qb
