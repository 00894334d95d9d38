#pragma once
// Small text helpers for fixed-width screen fields. White space is space, tab, line feed,
// vertical tab, form feed and carriage return.
#include <string>
#include <string_view>

namespace qb {

// `text` without its leading and trailing white space.
std::string trimText(std::string_view text);
// trimText, then spaces up to `width` characters; a longer text is not cut.
std::string padText(std::string_view text, int width);
// `text` (untrimmed) centred in `width`: (width - length) / 2 spaces on the left, the rest on the
// right (one more when the difference is odd); no spaces when the text is longer.
std::string centerText(std::string_view text, int width);

}  // namespace qb
