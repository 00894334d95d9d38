#include "places/private/name_words.h"

#include <cctype>

namespace qb {

namespace {

struct Abbreviation {
  std::string_view shortWord, fullWord;
};

constexpr Abbreviation abbreviations[] = {
    {"St", "Saint"},   {"Mt", "Mount"},     {"Ft", "Fort"},     {"Pt", "Point"},
    {"N", "North"},    {"S", "South"},      {"E", "East"},      {"W", "West"},
    {"Ctr", "Center"}, {"Jct", "Junction"}, {"Vlg", "Village"},
};

std::string_view fullWord(std::string_view word) {
  if (word.size() > 1 && word.back() == '.') word.remove_suffix(1);
  for (const Abbreviation& a : abbreviations) {
    if (sameLetters(word, a.shortWord)) return a.fullWord;
  }
  return {};
}

}  // namespace

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string expandedName(std::string_view name) {
  std::string result;
  std::size_t at = 0;
  while (at < name.size()) {
    if (name[at] == ' ') {
      result += name[at++];
      continue;
    }
    std::size_t end = name.find(' ', at);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view word = name.substr(at, end - at);
    const std::string_view full = fullWord(word);
    result += full.empty() ? word : full;
    at = end;
  }
  return result;
}

}  // namespace qb
