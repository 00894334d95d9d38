#include "shell/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "common/place.h"
#include "common/text_format.h"
#include "pc/stop_signals.h"
#include "pc/whole_file.h"
#include "places/dialogs/current_place.h"
#include "places/place_database.h"
#include "places/profile_lines.h"
#include "places/profile_location.h"
#include "places/special_places.h"
#include "print/printer_choice.h"
#include "print/printer_models.h"
#include "state/app_state.h"

namespace qb {

namespace {

const PrinterChoice defaultPrinter;
constexpr const char* headingLine = "........NAME........ ##,## ###,## ##\n";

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
  std::string name = trimmedProfileText(*port);
  s.outputPort = isValidOutputPort(name) ? name : defaultPrinter.port;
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

void loadProfileText(const PlaceDatabase& places, std::string_view text) {
  AppState& s = app();
  s.specialPlaces = SpecialPlaceList{};
  s.regionIndex = s.areaIndex = s.placeIndex = 0;
  s.printerModel = static_cast<std::uint16_t>(defaultPrinter.model);
  s.outputPort = defaultPrinter.port;
  std::string_view line;
  if (takeProfileLine(text, line)) {
    readSettings(line);
    takeProfileLine(text, line);  // the heading
    while (s.specialPlaces.count < maxSpecialPlaces && takeProfileLine(text, line)) {
      if (std::optional<SpecialPlace> place = readSpecialPlaceLine(places, line)) {
        addSpecialPlace(s.specialPlaces, *place);
      }
    }
  }
  validateSelection(places);
  resolveCurrentPlace(places);
}

namespace {

std::string chosenProfilePath = profileFileName;
// The profile loaded only partly: its text is kept as NAME.bak before it is first replaced.
bool keepBeforeSaving = false;

// Whether `saved` gives back all of `file`: the same lines, but for the blanks at their ends
// (an editor may drop them) and CR LF line ends.
bool givesBack(std::string_view file, std::string_view saved) {
  const auto trimmedEnd = [](std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
  };
  std::string_view fileLine, savedLine;
  for (;;) {
    const bool more = takeProfileLine(file, fileLine);
    if (more != takeProfileLine(saved, savedLine)) return false;
    if (!more) return true;
    if (trimmedEnd(fileLine) != trimmedEnd(savedLine)) return false;
  }
}

// A path in full, as messages name it wherever the run was started from.
std::string shownPath(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return full.empty() ? path : full.string();
}

// Keeps the profile at `target` as NAME.bak beside it, unless that name is taken; says how.
std::string keptBeforeSaving(const std::string& target) {
  const std::string backup = shownPath(target + ".bak");
  const std::string start = shownProfilePath() + " did not load whole: ";
  if (pc::keepCopy(target, target + ".bak"))
    return start + "its earlier content is kept in " + backup;
  const int why = errno;
  // Another user's link in a shared folder is no copy kept from before.
  std::string refused;
  if (why == EEXIST && pc::linkTarget(target + ".bak", refused))
    return start + backup + ", kept from before, is left as it was";
  return start + "its earlier content could not be kept in " + backup + " (" +
         (refused.empty() ? std::strerror(why) : refused) + ")";
}

}  // namespace

const std::string& profilePath() { return chosenProfilePath; }
void setProfilePath(const std::string& path) { chosenProfilePath = path; }

std::string shownProfilePath() { return shownPath(profilePath()); }

ProfileLoad loadProfile(const PlaceDatabase& places, std::string& problem) {
  const std::optional<std::string> text = readProfileFile(profilePath(), problem);
  loadProfileText(places, text.value_or(""));
  keepBeforeSaving = text && !text->empty() && !givesBack(*text, profileText());
  return !problem.empty()   ? ProfileLoad::refused
         : keepBeforeSaving ? ProfileLoad::partly
                            : ProfileLoad::whole;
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

// A profile the user may not write was made so on purpose (chmod 400): the rename that saves it
// would replace it all the same, so it is refused. access() judges as the kernel does for this
// user, root's own rights included.
namespace {
bool profileLocked() {
  struct stat existing;
  return ::stat(profilePath().c_str(), &existing) == 0 &&
         ::access(profilePath().c_str(), W_OK) != 0;
}
}  // namespace

bool profileWritable() {
  if (!makeSettingsFolderFor(profilePath())) return false;
  struct stat existing;
  if (::stat(profilePath().c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return false;
  if (profileLocked()) return false;
  return pc::canCreateBeside(profilePath());
}

void removeProfileLeftovers() { pc::removeLeftovers(profilePath()); }

bool saveProfile(std::string& note) {
  const pc::SaveUnderWay saving;      // a run ending on a signal is not cut off while it saves
  if (profileLocked()) return false;  // made read-only during the run
  std::string error;
  if (std::exchange(keepBeforeSaving, false)) {
    if (const std::optional<std::string> target = pc::linkTarget(profilePath(), error))
      note = keptBeforeSaving(*target);
  }
  return pc::replaceFile(profilePath(), profileText(), pc::Durability::synced, error);
}

}  // namespace qb
