#pragma once
// Reading the profile's lines, which are outside input: a line at a time, fields as the scanf
// patterns of the format would read them, and the special places of lines 3 on. The shell loads
// the whole profile with these; a batch command reads its special places alone, so that
// --place finds the user's own places as the interactive program does.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/place.h"
#include "places/place_database.h"

namespace qb {

// A profile holds a few lines of under 50 characters: a larger file is no profile, and reading
// one would only cost time.
inline constexpr std::size_t maxProfileBytes = 1 << 20;

// Takes the next line off `text`, without its LF or CR LF end; false at the end of the text.
bool takeProfileLine(std::string_view& text, std::string_view& line);

// Text without the white space (blank, tab, line ends) around it.
std::string trimmedProfileText(std::string_view text);

// Reads a line field by field as the scanf patterns of the format would: a blank in the
// pattern skips any white space, a number may carry a sign and leading white space.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  void skipSpace();
  std::optional<char> character();
  // Exactly count characters, or nothing.
  std::optional<std::string_view> characters(std::size_t count);
  // Up to count characters, at least one.
  std::optional<std::string_view> someCharacters(std::size_t count);
  // A decimal number; values too large for any field saturate, so they fail every range test.
  std::optional<long> number();
  bool literal(char c);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A place line, "%20c %d,%d %d,%d %d": a special place when every number is there, the
// position lies in the state and the zone is 5 to 10.
std::optional<SpecialPlace> readSpecialPlaceLine(const PlaceDatabase& places,
                                                 std::string_view line);

// The text of the profile at path, when it is a regular file (a pipe would wait for a writer
// and a device may never end) of at most maxProfileBytes. Nothing otherwise: then `problem` says
// why when there is a file that is not read ("larger than 1 MB"), and stays empty when there
// is none.
std::optional<std::string> readProfileFile(const std::string& path, std::string& problem);

// The special places of the profile at path as loading it takes them; nothing when there is no
// file to read.
std::optional<SpecialPlaceList> readProfileSpecialPlaces(const PlaceDatabase& places,
                                                         const std::string& path);

}  // namespace qb
