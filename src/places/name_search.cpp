#include "places/name_search.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "places/place_database.h"
#include "places/private/name_words.h"

namespace qb {

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

char groupDigit(char c) {
  switch (upper(c)) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
      return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
      return '2';
    case 'D':
    case 'T':
      return '3';
    case 'L':
      return '4';
    case 'M':
    case 'N':
      return '5';
    case 'R':
      return '6';
    default:
      return '0';
  }
}

// The code of a non-empty text of any length.
std::string codeOf(const char* text) {
  std::string code = {upper(text[0]), '0', '0', '0'};
  // The first character's group counts as already coded, so a letter of the same group right after
  // it adds no digit.
  char previous = groupDigit(text[0]);
  int written = 0;
  for (const char* c = text + 1; *c != '\0' && written < 3; ++c) {
    char digit = groupDigit(*c);
    if (digit == previous) continue;
    // Group '0' is remembered too, so a vowel between two letters of one group lets both count:
    // "Cookville" gives C214, its k coded although C is also in group 2.
    previous = digit;
    if (digit != '0') code[1 + written++] = digit;
  }
  return code;
}

// Narrowing keeps a name whose character at k is exactly the typed one (case counts).
bool sameAt(std::string_view name, const std::string& text, std::size_t k) {
  return k < name.size() && k < text.size() && name[k] == text[k];
}

}  // namespace

std::string soundexCode(const std::string& text) {
  if (text.empty() || text.size() > maxSearchTextLength) return "";
  return codeOf(text.c_str());
}

bool soundexMatches(const char* name, const std::string& code) {
  if (code.size() != 4) return false;
  while (*name != '\0' && !std::isalpha(static_cast<unsigned char>(*name))) ++name;
  if (*name == '\0' || upper(*name) != code[0]) return false;
  std::string own = codeOf(name);
  for (int i = 1; i < 4; ++i) {
    // A '0' ends the comparison as a match, so a short code finds longer names: "Barre" is B600
    // and matches "Burlington", which is B645.
    if (code[i] == '0') return true;
    if (own[i] != code[i]) return false;
  }
  return true;
}

SearchResult searchPlaces(const PlaceDatabase& places, const std::string& text) {
  SearchResult result;
  std::string code = soundexCode(text);
  if (code.empty()) return result;
  // Abbreviations stand for their words both ways: a name also matches when, its abbreviated
  // words and the text's written out, it sounds like the text. Where neither has any, that is
  // the same test, so the order and the narrowing are the plain sound search's.
  const std::string fullText = expandedName(text);
  const std::string fullCode = codeOf(fullText.c_str());
  auto& list = result.candidates;
  std::vector<std::string> fullNames;  // each candidate's, beside it
  for (int r = 0; r < places.regionCount(); ++r) {
    for (int a = 0; a < places.regions[r].areaCount(); ++a) {
      const Area& area = places.areaAt(r, a);
      for (int p = 0; p < area.placeCount(); ++p) {
        const char* name = area.places[p].name;
        std::string fullName = expandedName(name);
        if (soundexMatches(name, code) || soundexMatches(fullName.c_str(), fullCode)) {
          list.push_back({name, area.name, static_cast<std::int16_t>(r),
                          static_cast<std::int16_t>(a), static_cast<std::int16_t>(p)});
          fullNames.push_back(std::move(fullName));
        }
      }
    }
  }
  // Each walk stops removing as soon as few enough remain, even part-way through the list.
  const std::size_t longest = std::max(text.size(), fullText.size());
  for (std::size_t k = 1; list.size() > maxSearchResults && k < longest; ++k) {
    std::size_t remaining = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (remaining <= maxSearchResults || sameAt(list[i].name, text, k) ||
          sameAt(fullNames[i], fullText, k)) {
        fullNames[kept] = std::move(fullNames[i]);
        list[kept++] = list[i];
      } else {
        --remaining;
      }
    }
    list.resize(kept);
    fullNames.resize(kept);
  }
  result.more = list.size() > maxSearchResults;
  if (result.more) list.erase(list.begin(), list.end() - maxSearchResults);
  return result;
}

std::string searchResultItem(const SearchCandidate& candidate) {
  return std::string(candidate.name) + ", " + candidate.areaName;
}

}  // namespace qb
