#pragma once
// The pieces of an iCalendar file: escaped text values, content lines folded at 75 octets with
// CRLF line ends, and UTC date-times.
#include <cstdint>
#include <string>
#include <string_view>

namespace qb::batch {

// A TEXT value: backslash, semicolon and comma escaped, a line end written as \n.
std::string icalText(std::string_view text);

// The content line "NAME:VALUE" and its CRLF, folded so that no line is longer than 75 octets
// (each continuation begins with a space); a UTF-8 character is never split.
std::string icalLine(std::string_view name, std::string_view value);

// A date-time in UTC, "19940521T091200Z", of seconds since 1970.
std::string icalUtc(std::int64_t seconds);

}  // namespace qb::batch
