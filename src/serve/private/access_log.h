#pragma once
// One line per request in the common log format, as web servers write their access logs.
#include <cstddef>
#include <ctime>
#include <string>

namespace qb::serve {

struct LogEntry {
  std::string client;       // the peer's address
  std::time_t when = 0;     // when the request came
  std::string requestLine;  // "GET /best.json?place=Montpelier HTTP/1.1", empty when unread
  int status = 0;
  std::size_t bytes = 0;  // the body's bytes sent
};

// The line, ending in a newline; times in UTC. Bytes a terminal or a log reader could take for
// something else (controls, quotes, backslashes, non-ASCII) are written as \xHH.
std::string commonLogLine(const LogEntry& entry);

}  // namespace qb::serve
