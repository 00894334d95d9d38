#pragma once
// Lines of text fitted to a width at their blanks, for frontends that set the program's texts in
// a room of their own (the request to enlarge the terminal, the panel beside the screen).
#include <cstddef>
#include <string>
#include <vector>

namespace pc {

// Splits `text` at blanks into lines of at most `width` characters (a longer word is cut).
std::vector<std::string> wrapWords(const std::string& text, std::size_t width);

// Each line fitted to `width`: a longer one goes on in lines indented one more than its own
// leading blanks, so that a wrapped line reads as one.
std::vector<std::string> wrapIndented(const std::vector<std::string>& lines, std::size_t width);

}  // namespace pc
