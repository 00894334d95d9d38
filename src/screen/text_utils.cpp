/*
 * Trims, pads and centres text into new strings, so the views passed in need not outlive the call.
 */
#include "screen/text_utils.h"

namespace qb {

namespace {
constexpr std::string_view whiteSpace = " \t\n\v\f\r";
}

std::string trimText(std::string_view text) {
  std::size_t first = text.find_first_not_of(whiteSpace);
  // Text of white space alone gives an empty string, which padText then fills to width spaces.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(whiteSpace);
  return std::string(text.substr(first, last - first + 1));
}

std::string padText(std::string_view text, int width) {
  std::string result = trimText(text);
  if (static_cast<int>(result.size()) < width) result.resize(static_cast<std::size_t>(width), ' ');
  return result;
}

std::string centerText(std::string_view text, int width) {
  int spare = width - static_cast<int>(text.size());
  if (spare <= 0) return std::string(text);
  std::string result(static_cast<std::size_t>(spare / 2), ' ');
  result += text;
  // "May" in 22: spare is 19, so 9 spaces go left and 10 right.
  result.resize(static_cast<std::size_t>(width), ' ');
  return result;
}

}  // namespace qb
