#include "places/profile_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "pc/whole_file.h"
#include "places/special_places.h"

namespace qb {

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool takeProfileLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const std::size_t end = std::min(text.find('\n'), text.size());
  line = text.substr(0, end);
  text.remove_prefix(std::min(end + 1, text.size()));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return true;
}

std::string trimmedProfileText(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isSpace(text[first])) ++first;
  while (last > first && isSpace(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

void FieldReader::skipSpace() {
  while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
}

std::optional<char> FieldReader::character() {
  if (pos_ >= text_.size()) return std::nullopt;
  return text_[pos_++];
}

std::optional<std::string_view> FieldReader::characters(std::size_t count) {
  if (text_.size() - pos_ < count) return std::nullopt;
  pos_ += count;
  return text_.substr(pos_ - count, count);
}

std::optional<std::string_view> FieldReader::someCharacters(std::size_t count) {
  if (pos_ >= text_.size()) return std::nullopt;
  std::string_view part = text_.substr(pos_, count);
  pos_ += part.size();
  return part;
}

std::optional<long> FieldReader::number() {
  skipSpace();
  std::size_t at = pos_;
  bool negative = false;
  if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) negative = text_[at++] == '-';
  if (at >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at]))) {
    return std::nullopt;
  }
  long value = 0;
  for (; at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at])); ++at) {
    if (value < 1'000'000) value = value * 10 + (text_[at] - '0');
  }
  pos_ = at;
  return negative ? -value : value;
}

bool FieldReader::literal(char c) {
  if (pos_ >= text_.size() || text_[pos_] != c) return false;
  ++pos_;
  return true;
}

std::optional<SpecialPlace> readSpecialPlaceLine(const PlaceDatabase& places,
                                                 std::string_view line) {
  FieldReader in(line);
  std::optional<std::string_view> name = in.characters(maxPlaceNameLength);
  if (!name) return std::nullopt;
  std::optional<long> values[5];
  values[0] = in.number();
  if (!in.literal(',')) return std::nullopt;
  values[1] = in.number();
  values[2] = in.number();
  if (!in.literal(',')) return std::nullopt;
  values[3] = in.number();
  values[4] = in.number();
  for (const auto& v : values) {
    if (!v) return std::nullopt;
  }
  long latitude = *values[0] * 100 + *values[1];
  long longitude = *values[2] * 100 + *values[3];
  long zone = *values[4];
  const StateBounds& b = places.bounds;  // compared as read, before any narrowing
  if (latitude < b.latitudeMin || latitude > b.latitudeMax || longitude < b.longitudeMin ||
      longitude > b.longitudeMax || zone < 5 || zone > 10) {
    return std::nullopt;
  }
  return SpecialPlace{specialPlaceName(*name), static_cast<DegMin>(latitude),
                      static_cast<DegMin>(longitude), static_cast<std::int16_t>(zone)};
}

std::optional<std::string> readProfileFile(const std::string& path, std::string& problem) {
  // Its links are followed only as they would be for writing it.
  const std::optional<std::string> target = pc::linkTarget(path, problem);
  if (!target) return std::nullopt;
  const int fd = ::open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (static_cast<std::size_t>(st.st_size) > maxProfileBytes) {
      problem = "larger than 1 MB";
    } else {
      text.emplace();
      char buffer[4096];
      ssize_t n;
      // A file that grew meanwhile is read no further than the bound.
      while (text->size() < maxProfileBytes && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        text->append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return text;
}

std::optional<SpecialPlaceList> readProfileSpecialPlaces(const PlaceDatabase& places,
                                                         const std::string& path) {
  std::string problem;
  const std::optional<std::string> text = readProfileFile(path, problem);
  if (!text) return std::nullopt;
  SpecialPlaceList list;
  std::string_view rest = *text, line;
  if (takeProfileLine(rest, line) && takeProfileLine(rest, line)) {  // settings and heading
    while (list.count < maxSpecialPlaces && takeProfileLine(rest, line)) {
      if (std::optional<SpecialPlace> place = readSpecialPlaceLine(places, line)) {
        addSpecialPlace(list, *place);
      }
    }
  }
  return list;
}

}  // namespace qb
