#include <string>
#include <vector>

#include "places/dialogs/current_place.h"
#include "places/dialogs/place_dialogs.h"
#include "places/name_search.h"
#include "places/place_database.h"
#include "screen/attributes.h"
#include "screen/key_event.h"
#include "screen/line_editor.h"
#include "screen/menus.h"
#include "screen/message_box.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace qb {

namespace {

constexpr const char* nameTemplate = "....................";
constexpr int nameWidth = 20;
constexpr int resultsRow = 0, resultsCol = 20;

}  // namespace

bool searchByName(const PlaceDatabase& places) {
  setMenuColors(attr::blackOnGrey, attr::whiteOnCyan, attr::yellowOnRed);
  setColors(attr::blackOnGrey, attr::whiteOnCyan);

  const int input = openWindow(11, 10, 13, 70, 2);
  windowGotoPrint(input, 0, 1, "Please input a name for searching: ");
  std::string text;
  const int ending = editTextField(input, 0, 36, nameWidth, text, nameTemplate);
  closeWindow(input);
  if (ending == keycode::esc) return false;

  const SearchResult found = searchPlaces(places, text);
  if (found.candidates.empty()) {
    messageBox(" Sorry, none of the databased selections are similar. ");
    return false;
  }

  std::vector<std::string> items;
  for (const SearchCandidate& candidate : found.candidates)
    items.push_back(searchResultItem(candidate));
  const int menu = buildMenu(resultsRow, resultsCol, " ENT keeps ESC exits ", MenuItems(items), 1);
  if (found.more) windowBottomTitle(menuWindow(menu), " More! ", TitlePosition::center);
  setMenuMouseRange(resultsRow, resultsCol, MenuItems(items));

  const PlaceSelection before = currentSelection();
  const int chosen = runMenu(menu, 0);
  if (chosen >= 0) {
    const SearchCandidate& place = found.candidates[static_cast<std::size_t>(chosen)];
    selectCurrentPlace(places, {place.regionIndex, place.areaIndex, place.placeIndex});
  }
  closeMenu(menu);
  return currentSelection() != before;
}

}  // namespace qb
