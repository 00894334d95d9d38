#pragma once
// printf-style formatting into a std::string, however long the result.
#include <cstdio>
#include <string>

namespace qb {

template <class... Values>
std::string formatText(const char* pattern, Values... values) {
  const int length = std::snprintf(nullptr, 0, pattern, values...);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, pattern, values...);
  return text;
}

}  // namespace qb
