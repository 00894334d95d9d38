#include "pc/text_wrap.h"

#include <algorithm>
#include <utility>

namespace pc {

std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, end - at);
    at = end + 1;
    for (; word.size() > width; word.erase(0, width)) {
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.push_back(word.substr(0, width));
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += " " + word;
    } else {
      lines.push_back(std::exchange(line, word));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> wrapIndented(const std::vector<std::string>& lines, std::size_t width) {
  std::vector<std::string> out;
  if (width == 0) return out;
  for (const std::string& line : lines) {
    if (line.size() <= width) {
      out.push_back(line);
      continue;
    }
    // The indent stays below half the width, so that every piece keeps room for its text.
    const std::size_t indent = std::min(line.find_first_not_of(' '), (width - 1) / 2);
    const std::size_t room = width - indent - 1;  // of a piece that goes on
    std::vector<std::string> words;               // a longer one cut to that room
    for (std::size_t at = indent; at < line.size();) {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      for (std::size_t k = at; k < end; k += room)
        words.push_back(line.substr(k, std::min(room, end - k)));
      at = end + 1;
    }
    std::string piece(indent, ' ');
    bool empty = true;
    for (const std::string& word : words) {
      if (!empty && piece.size() + 1 + word.size() > width) {
        out.push_back(std::exchange(piece, std::string(indent + 1, ' ')));
        empty = true;
      }
      if (!empty) piece += ' ';
      piece += word;
      empty = false;
    }
    if (!empty) out.push_back(piece);
  }
  return out;
}

}  // namespace pc
