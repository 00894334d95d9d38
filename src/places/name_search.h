#pragma once
// Finding database places by how their names sound: a four-character sound code of the typed
// text (first character, then three group digits), compared as a prefix with each stored name's
// code, a long result narrowed by the exact letters typed, and at most the last 23 kept for one
// pick menu. Only the built-in database is searched, never the special places.
#include <cstdint>
#include <string>
#include <vector>

#include "places/place_database.h"

namespace qb {

inline constexpr int maxSearchTextLength = 30;
inline constexpr int maxSearchResults = 23;  // one pick menu

// The sound code of text: its first character upper-cased (whatever it is), then the digits of
// the letter groups BFPV=1 CGJKQSXZ=2 DT=3 L=4 MN=5 R=6, a run of one digit counting once, filled
// up with '0'. Empty for an empty text or one longer than maxSearchTextLength.
std::string soundexCode(const std::string& text);

// True when the stored name, from its first letter on, sounds like the search code: the same
// first letter and the code's digits up to its first '0' beginning the name's code.
bool soundexMatches(const char* name, const std::string& code);

struct SearchCandidate {
  const char* name;      // the stored text
  const char* areaName;  // its area's
  std::int16_t regionIndex;
  std::int16_t areaIndex;
  std::int16_t placeIndex;
};

struct SearchResult {
  std::vector<SearchCandidate> candidates;  // in database order, at most maxSearchResults
  bool more = false;                        // more than maxSearchResults remained after narrowing
};

// Every sound-alike of text in database order, narrowed and cut to the last maxSearchResults.
SearchResult searchPlaces(const PlaceDatabase& places, const std::string& text);

// The menu text of a candidate: "NAME, AREA".
std::string searchResultItem(const SearchCandidate& candidate);

}  // namespace qb
