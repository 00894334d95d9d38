#include "shell/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

#include "common/app_state.h"
#include "common/text_format.h"
#include "pc/whole_file.h"
#include "places/dialogs/current_place.h"
#include "places/place_database.h"
#include "places/profile_location.h"
#include "places/special_places.h"
#include "print/printer_choice.h"
#include "print/printer_models.h"

namespace qb {

namespace {

const PrinterChoice defaultPrinter;
constexpr const char* headingLine = "........NAME........ ##,## ###,## ##\n";
// Bounds what one line may cost in memory, whatever the file holds; real lines are under 50.
constexpr std::size_t maxLineLength = 64 * 1024;

// Reads a line without its LF or CR LF end; false at the end of the file. The part of a line
// beyond maxLineLength is skipped.
bool readLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    if (line.size() < maxLineLength) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads a line field by field as the scanf patterns of the format would: a blank in the
// pattern skips any white space, a number may carry a sign and leading white space.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  void skipSpace() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  }
  std::optional<char> character() {
    if (pos_ >= text_.size()) return std::nullopt;
    return text_[pos_++];
  }
  // Exactly count characters, or nothing.
  std::optional<std::string_view> characters(std::size_t count) {
    if (text_.size() - pos_ < count) return std::nullopt;
    pos_ += count;
    return text_.substr(pos_ - count, count);
  }
  // Up to count characters, at least one.
  std::optional<std::string_view> someCharacters(std::size_t count) {
    if (pos_ >= text_.size()) return std::nullopt;
    std::string_view part = text_.substr(pos_, count);
    pos_ += part.size();
    return part;
  }
  // A decimal number; values too large for any field saturate, so they fail every range test.
  std::optional<long> number() {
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
  bool literal(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string trimmed(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isSpace(text[first])) ++first;
  while (last > first && isSpace(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

// Line 1, "%c %c %c %d %9c": region, area and place letters, printer model, port. A field the
// line does not hold keeps its default.
void readSettings(std::string_view line) {
  AppState& s = app();
  FieldReader in(line.substr(0, 41));  // the settings end well before column 41
  std::int16_t* indices[] = {&s.regionIndex, &s.areaIndex, &s.placeIndex};
  for (std::int16_t* index : indices) {
    std::optional<char> letter = in.character();
    if (!letter) return;
    // Every byte gives an index within 16 bits; an out-of-range one is reset on validation.
    *index = static_cast<std::int16_t>(static_cast<unsigned char>(*letter) - 'A');
    in.skipSpace();
  }
  std::optional<long> model = in.number();
  if (!model) return;
  const bool known = *model >= 0 && *model < printerModelCount;
  s.printerModel = static_cast<std::uint16_t>(known ? *model : defaultPrinter.model);
  in.skipSpace();
  std::optional<std::string_view> port = in.someCharacters(9);
  if (!port) return;
  std::string name = trimmed(*port);
  s.outputPort = isValidOutputPort(name) ? name : defaultPrinter.port;
}

// A place line, "%20c %d,%d %d,%d %d": the next special place when every number is there,
// the position lies in the state and the zone is 5 to 10.
std::optional<SpecialPlace> readPlace(const PlaceDatabase& places, std::string_view line) {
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

void validateSelection(const PlaceDatabase& places) {
  AppState& s = app();
  if (s.regionIndex < 0 || s.regionIndex >= places.regionCount()) s.regionIndex = 0;
  if (s.areaIndex < 0 || s.areaIndex > places.regions[s.regionIndex].areaCount()) s.areaIndex = 0;
  int count = isSpecialArea(places, s.regionIndex, s.areaIndex)
                  ? s.specialPlaces.count
                  : places.areaAt(s.regionIndex, s.areaIndex).placeCount();
  if (s.placeIndex < 0 || s.placeIndex >= count) s.placeIndex = 0;
  // The pick menus offer every place a list holds: database names never begin with '#' or '-',
  // and a special place named so is offered with a blank before its name. So a selection is
  // only moved off a list that is empty, never off a name the user chose in the picker.
  if (count == 0) {
    s.areaIndex = 0;
    s.placeIndex = 0;
  }
}

}  // namespace

bool isValidOutputPort(const std::string& port) {
  static const char* const devices[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
  for (const char* device : devices) {
    if (port == device) return true;
  }
  if (port.size() != 9 || port[0] != 'F' || port.compare(5, 4, ".DAT") != 0) return false;
  for (int i = 1; i <= 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(port[i]))) return false;
  }
  return true;
}

void loadProfileFrom(const PlaceDatabase& places, std::FILE* file) {
  AppState& s = app();
  s.specialPlaces = SpecialPlaceList{};
  s.regionIndex = s.areaIndex = s.placeIndex = 0;
  s.printerModel = static_cast<std::uint16_t>(defaultPrinter.model);
  s.outputPort = defaultPrinter.port;
  std::string line;
  if (file != nullptr && readLine(file, line)) {
    readSettings(line);
    readLine(file, line);  // the heading
    while (s.specialPlaces.count < maxSpecialPlaces && readLine(file, line)) {
      if (std::optional<SpecialPlace> place = readPlace(places, line)) {
        addSpecialPlace(s.specialPlaces, *place);
      }
    }
  }
  validateSelection(places);
  resolveCurrentPlace(places);
}

namespace {
std::string chosenProfilePath = profileFileName;
}  // namespace

const std::string& profilePath() { return chosenProfilePath; }
void setProfilePath(const std::string& path) { chosenProfilePath = path; }

void loadProfile(const PlaceDatabase& places) {
  // Only a regular file is read: a pipe would wait for a writer and a device may never end.
  // Its links are followed only as they would be for writing it.
  std::FILE* file = nullptr;
  std::string problem;
  const std::optional<std::string> target = pc::linkTarget(profilePath(), problem);
  const int fd = target ? ::open(target->c_str(),
                                 O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)
                        : -1;
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) file = ::fdopen(fd, "rb");
  if (file == nullptr && fd >= 0) ::close(fd);
  loadProfileFrom(places, file);
  if (file != nullptr) std::fclose(file);
}

std::string profileText() {
  const AppState& s = app();
  std::string port = s.outputPort.substr(0, 9);
  std::string text =
      formatText("%c %c %c %3d %-12s%-7s%-5s%-9s\n", 'A' + s.regionIndex, 'A' + s.areaIndex,
                 'A' + s.placeIndex, int{s.printerModel}, port.c_str(), "LAT", "LON", "TimeZone");
  text += headingLine;
  for (int i = 0; i < s.specialPlaces.count; ++i) {
    const SpecialPlace& place = s.specialPlaces.slots[i];
    std::string name = specialPlaceName(place.name);
    text += formatText("%-20s %2d,%02d %3d,%02d %2d\n", name.c_str(), place.latitude / 100,
                       place.latitude % 100, place.longitude / 100, place.longitude % 100,
                       int{place.timeZone});
  }
  return text;
}

bool profileWritable(std::string& problem) {
  if (!makeSettingsFolderFor(profilePath())) return false;
  struct stat existing;
  if (::stat(profilePath().c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return false;
  return pc::canCreateBeside(profilePath(), problem);
}

void removeProfileLeftovers() { pc::removeLeftovers(profilePath()); }

bool saveProfile() {
  std::string error;
  return pc::replaceFile(profilePath(), profileText(), pc::Durability::synced, error);
}

}  // namespace qb
