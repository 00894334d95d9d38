#include "batch/private/icalendar.h"

#include <cstdio>

#include "pc/dos_time.h"

namespace qb::batch {

std::string icalText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

std::string icalLine(std::string_view name, std::string_view value) {
  const std::string line = std::string(name) + ":" + std::string(value);
  constexpr std::size_t limit = 75;
  std::string out;
  std::size_t at = 0;
  for (std::size_t room = limit; line.size() - at > room; room = limit - 1) {
    std::size_t cut = at + room;
    while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line, at, cut - at).append("\r\n ");
    at = cut;
  }
  return out.append(line, at).append("\r\n");
}

std::string icalUtc(std::int64_t seconds) {
  const pc::DosTm t = pc::gmtime(seconds);
  char text[80];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

}  // namespace qb::batch
