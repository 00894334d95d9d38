#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "common/place.h"
#include "common/text_format.h"
#include "places/dialogs/current_place.h"
#include "places/dialogs/place_dialogs.h"
#include "places/dialogs/private/dialog_support.h"
#include "places/place_database.h"
#include "places/special_places.h"
#include "screen/attributes.h"
#include "screen/key_event.h"
#include "screen/line_editor.h"
#include "screen/menus.h"
#include "screen/message_box.h"
#include "screen/number_entry.h"
#include "screen/primitives.h"
#include "screen/windows.h"
#include "state/app_state.h"

namespace qb {

namespace {

constexpr int noMenu = -1;
constexpr int hintAttr = attr::whiteOnBrown;
constexpr const char* nameTemplate = "....................";
constexpr int nameWidth = 20;

const SpecialPlaceList& list() { return app().specialPlaces; }

// The "Locations" list window, shown while the dialog runs and the list holds places.
struct ListWindow {
  int menu = noMenu;

  void show() {
    const std::vector<std::string> names = specialPlaceItems();
    menu = buildMenu(1, 20, "Locations", MenuItems(names), 2);
  }
  void close() {
    if (menu == noMenu) return;
    closeMenu(menu);
    menu = noMenu;
  }
};

// The miles and direction of one pass of distance input; nullopt for Esc.
struct Offset {
  int sign;
  int miles;
};

std::optional<Offset> askOffset(int window, const std::string& name, std::string_view hint,
                                char forward, char backward) {
  const int nameLength = static_cast<int>(name.size());
  windowClear(window);
  // A long name and a long current place name do not fit the line: the end of the current
  // place's name is cut off, since a wrapped line would scroll the whole prompt away.
  std::string line = formatText("%s is ___ miles     of %s", name.c_str(), app().placeName.c_str());
  line.resize(std::min<std::size_t>(line.size(), windowLastCol(window) - 1));
  windowGotoPrint(window, 0, 1, line);
  auto writeHint = [&] {
    windowGoto(window, 0, nameLength + 15);
    putString(hint, mappedAttr(hintAttr));
  };
  writeHint();
  const std::optional<int> miles =
      enterNumberInRange(window, 0, nameLength + 5, 3, 0, 999, 0, false);
  if (!miles) return std::nullopt;
  writeHint();
  for (;;) {
    const int key = readPlainKey();
    if (key == keycode::esc) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(key));
    if (letter == forward || letter == backward) return Offset{directionSign(letter), *miles};
  }
}

// The test the profile's loader makes, applied on entry so that no place is kept that the next
// start would drop: a position outside the state is refused on the window's border and the
// entry abandoned after one key.
bool insideStateOrRefused(const PlaceDatabase& places, int window, const SpecialPlace& place) {
  if (isInsideState(places, place.latitude, place.longitude)) return true;
  windowBottomTitle(window, "\xB5Sorry, That's too far out of state.\xC6", TitlePosition::center);
  readPlainKey();
  return false;
}

// The new place's position by miles north or south, then east or west, of the current place.
// False when the entry was abandoned (Esc, or a position outside the state).
bool placeByMiles(const PlaceDatabase& places, int window, SpecialPlace& place) {
  const std::optional<Offset> north = askOffset(window, place.name, "N/S", 'N', 'S');
  if (!north) return false;
  const std::optional<Offset> west = askOffset(window, place.name, "E/W", 'E', 'W');
  if (!west) return false;
  const AppState& s = app();
  const Position at =
      offsetByMiles({s.latitude, s.longitude}, north->sign, north->miles, west->sign, west->miles);
  place.latitude = at.latitude;
  place.longitude = at.longitude;
  place.timeZone = s.timeZone;
  return insideStateOrRefused(places, window, place);
}

// The new place's time zone and position as typed numbers. False when the entry was abandoned
// (Esc, or a position outside the state: the degrees' ranges alone let 46 30' N through).
bool placeByDegrees(const PlaceDatabase& places, int window, SpecialPlace& place) {
  const StateBounds& bounds = places.bounds;
  auto ask = [&](const char* prompt, int width, int min, int max, int defaultValue) {
    windowGotoPrint(window, 0, 1, prompt);
    return enterNumberInRange(window, 0, 54, width, min, max, defaultValue, false);
  };
  const auto zone = ask("Please input the Time Zone for this area :            ", 2, 5, 10, 5);
  if (!zone) return false;
  const auto latDegrees =
      ask("Please input the whole number DEGREES of Latitude :   ", 2, bounds.latitudeMin / 100,
          bounds.latitudeMax / 100, (bounds.latitudeMin + bounds.latitudeMax) / 200);
  if (!latDegrees) return false;
  const auto latMinutes =
      ask("Please input the whole number MINUTES of Latitude :   ", 2, 0, 59, 30);
  if (!latMinutes) return false;
  const auto lonDegrees =
      ask("Please input the whole number DEGREES of Longitude :   ", 3, bounds.longitudeMin / 100,
          bounds.longitudeMax / 100, (bounds.longitudeMin + bounds.longitudeMax) / 200);
  if (!lonDegrees) return false;
  windowClear(window);  // the degrees field was one cell wider
  const auto lonMinutes =
      ask("Please input the whole number MINUTES of Longitude :   ", 2, 0, 59, 30);
  if (!lonMinutes) return false;
  place.timeZone = static_cast<std::int16_t>(*zone);
  place.latitude = static_cast<DegMin>(*latDegrees * 100 + *latMinutes);
  place.longitude = static_cast<DegMin>(*lonDegrees * 100 + *lonMinutes);
  return insideStateOrRefused(places, window, place);
}

// One new place from its name on; false when the entry was abandoned.
bool enterPlace(const PlaceDatabase& places, int window, SpecialPlace& place) {
  windowGotoPrint(window, 0, 1, "Please give this place a name: ");
  std::string typed;
  if (editTextField(window, 0, 32, nameWidth, typed, nameTemplate) == keycode::esc) return false;
  // The name as the list will keep it, so that the prompts show what is stored.
  place.name = specialPlaceName(typed);
  const int answer =
      askKey(formatText("Will input be in miles from %s [Y/n]?", app().placeName.c_str()));
  return answer == 'N' ? placeByDegrees(places, window, place)
                       : placeByMiles(places, window, place);
}

void addSpecialPlaces(const PlaceDatabase& places, ListWindow& listWindow) {
  for (;;) {
    const int window = openWindow(11, 10, 13, 70, 2);
    SpecialPlace place;
    const bool entered = enterPlace(places, window, place);
    closeWindow(window);
    if (!entered) return;
    listWindow.close();
    addSpecialPlace(app().specialPlaces, place);
    listWindow.show();
    if (list().count >= maxSpecialPlaces) return;
    if (askKey("Care to add another? Y/n:") == 'N') return;
  }
}

// True when a deletion moved the current selection off the place it removed.
bool deleteSpecialPlaces(const PlaceDatabase& places, ListWindow& listWindow) {
  bool selectionChanged = false;
  while (list().count > 0) {
    const int chosen = runMenu(listWindow.menu, 0);
    if (chosen < 0) break;
    PlaceSelection selection = currentSelection();
    if (deleteSpecialPlace(places, app().specialPlaces, selection, chosen)) selectionChanged = true;
    selectCurrentPlace(places, selection);
    listWindow.close();
    if (list().count == 0) break;
    listWindow.show();
    if (askKey("Care to DELETE another? y/N:") != 'Y') break;
  }
  return selectionChanged;
}

}  // namespace

bool manageSpecialPlaces(const PlaceDatabase& places) {
  setMenuColors(attr::blackOnGrey, attr::whiteOnCyan, attr::yellowOnRed);
  setColors(attr::blackOnGrey, attr::whiteOnCyan);
  bool selectionChanged = false;
  ListWindow listWindow;

  if (list().count > 0) {
    listWindow.show();
  } else {
    if (askKey("Type 'A' to add a fishin hole. Anything else leaves.") != 'A') return false;
    addSpecialPlaces(places, listWindow);
  }
  for (;;) {
    const int answer = askKey("Do you wish to 'A'dd, 'D'elete or 'Q'uit?");
    if (answer == 'Q' || answer == keycode::enter || answer == keycode::esc) break;
    if (answer == 'A') {
      if (list().count >= maxSpecialPlaces)
        messageBox("Sorry, selections are limited to 21 maximum.");
      else
        addSpecialPlaces(places, listWindow);
    } else if (answer == 'D') {
      if (list().count > 0)
        selectionChanged = deleteSpecialPlaces(places, listWindow) || selectionChanged;
      else
        messageBox("Sorry, there are no places to be removed!");
    }
  }
  listWindow.close();
  return selectionChanged;
}

}  // namespace qb
