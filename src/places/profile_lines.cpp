#include "places/profile_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "pc/whole_file.h"
#include "places/special_places.h"

namespace qb {

namespace {

constexpr std::size_t maxLineLength = 64 * 1024;

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool readProfileLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    if (line.size() < maxLineLength) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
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

std::FILE* openProfile(const std::string& path) {
  // Its links are followed only as they would be for writing it.
  std::FILE* file = nullptr;
  std::string problem;
  const std::optional<std::string> target = pc::linkTarget(path, problem);
  const int fd = target ? ::open(target->c_str(),
                                 O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)
                        : -1;
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) file = ::fdopen(fd, "rb");
  if (file == nullptr && fd >= 0) ::close(fd);
  return file;
}

std::optional<SpecialPlaceList> readProfileSpecialPlaces(const PlaceDatabase& places,
                                                         const std::string& path) {
  std::FILE* file = openProfile(path);
  if (file == nullptr) return std::nullopt;
  SpecialPlaceList list;
  std::string line;
  if (readProfileLine(file, line) && readProfileLine(file, line)) {  // settings and heading
    while (list.count < maxSpecialPlaces && readProfileLine(file, line)) {
      if (std::optional<SpecialPlace> place = readSpecialPlaceLine(places, line)) {
        addSpecialPlace(list, *place);
      }
    }
  }
  std::fclose(file);
  return list;
}

}  // namespace qb
