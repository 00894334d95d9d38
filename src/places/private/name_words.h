#pragma once
// Place names as people write them: the common abbreviations of a name's words (St, Mt, N,
// Ctr...) stand for their full words, so that "St Albans" and "Saint Albans" are one name
// however the table or the user wrote it.
#include <string>
#include <string_view>

namespace qb {

// The name with each abbreviated word written out ("St." or "st" as "Saint", "N" as "North");
// every other character, the blanks included, kept as it is.
std::string expandedName(std::string_view name);

// Whether two texts are the same but for letter case.
bool sameLetters(std::string_view a, std::string_view b);

}  // namespace qb
