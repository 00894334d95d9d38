#include "serve/private/access_log.h"

#include <array>
#include <cstdio>

namespace qb::serve {

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      std::array<char, 5> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02X", c);
      out += hex.data();
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string commonLogLine(const LogEntry& entry) {
  std::tm utc{};
  gmtime_r(&entry.when, &utc);
  std::array<char, 40> when{};
  std::strftime(when.data(), when.size(), "%d/%b/%Y:%H:%M:%S +0000", &utc);
  std::string line = (entry.client.empty() ? "-" : entry.client) + " - - [" + when.data() + "] \"" +
                     escaped(entry.requestLine) + "\" " + std::to_string(entry.status) + " " +
                     (entry.bytes ? std::to_string(entry.bytes) : "-") + "\n";
  return line;
}

}  // namespace qb::serve
