#pragma once
// The integers of option values, as digits and nothing else.
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

namespace qb::batch {

// An optionally signed decimal integer of at most maxDigits digits, nothing else.
inline std::optional<int> parseInteger(const std::string& text, std::size_t maxDigits,
                                       bool allowSign) {
  std::size_t start = 0;
  if (allowSign && !text.empty() && (text[0] == '-' || text[0] == '+')) start = 1;
  const std::size_t digits = text.size() - start;
  if (digits == 0 || digits > maxDigits) return std::nullopt;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  return std::atoi(text.c_str());
}

}  // namespace qb::batch
