#include "frontend/terminal/private/terminal_probe.h"

#include <charconv>

namespace qb::terminal {

namespace {

// Parses "N;M" followed by `final`, starting at `at`; false when the text is not that.
bool twoNumbers(std::string_view s, std::size_t at, char final, int& first, int& second) {
  const char* end = s.data() + s.size();
  auto [p1, e1] = std::from_chars(s.data() + at, end, first);
  if (e1 != std::errc() || p1 == end || *p1 != ';') return false;
  auto [p2, e2] = std::from_chars(p1 + 1, end, second);
  return e2 == std::errc() && p2 != end && *p2 == final;
}

}  // namespace

bool kittyQueryHarmless(std::string_view term, bool inMultiplexer) {
  return !inMultiplexer && !term.starts_with("screen") && !term.starts_with("tmux") &&
         !term.starts_with("linux");
}

ProbeReplies parseProbeReplies(std::string_view bytes) {
  ProbeReplies r;
  constexpr std::string_view kittyReply = "\x1b_Gi=31;";
  if (std::size_t at = bytes.find(kittyReply); at != std::string_view::npos) {
    r.kitty = bytes.substr(at + kittyReply.size()).starts_with("OK");
  }
  constexpr std::string_view cellReply = "\x1b[6;";
  if (std::size_t at = bytes.find(cellReply); at != std::string_view::npos) {
    int height = 0, width = 0;
    if (twoNumbers(bytes, at + cellReply.size(), 't', height, width) && height > 0 && width > 0) {
      r.cellHeightPx = height;
      r.cellWidthPx = width;
    }
  }
  constexpr std::string_view attributesReply = "\x1b[?";
  for (std::size_t at = bytes.find(attributesReply); at != std::string_view::npos;
       at = bytes.find(attributesReply, at + 1)) {
    std::size_t end = bytes.find('c', at);
    if (end == std::string_view::npos) break;
    std::string_view params =
        bytes.substr(at + attributesReply.size(), end - at - attributesReply.size());
    if (params.find_first_not_of("0123456789;") != std::string_view::npos) continue;
    r.complete = true;
    for (std::size_t start = 0; start <= params.size();) {
      std::size_t semi = params.find(';', start);
      if (semi == std::string_view::npos) semi = params.size();
      if (params.substr(start, semi - start) == "4") r.sixel = true;
      start = semi + 1;
    }
    break;
  }
  return r;
}

}  // namespace qb::terminal
