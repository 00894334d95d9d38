#include <cassert>
#include <string>
#include <string_view>
#include <vector>

#include "places/dialogs/current_place.h"
#include "places/dialogs/place_dialogs.h"
#include "places/dialogs/private/dialog_support.h"
#include "places/place_database.h"
#include "screen/attributes.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "screen/windows.h"
#include "state/app_state.h"

namespace qb {

namespace {

// Arrow colours in the bottom borders: blinking where the user can move that way.
constexpr int canMoveAttr = attr::blinkingYellowOnBrown;
constexpr int cannotMoveAttr = attr::whiteOnBrown;
constexpr std::uint8_t leftArrow = 27;
constexpr std::uint8_t rightArrow = 26;
constexpr std::string_view moreLabel = "   More   ";

// The special area's item; its first character says whether it can be picked.
constexpr std::string_view specialItemText = " 'Special' Places";

// One of the three cascaded menus, all with their top border on row 0.
struct Level {
  int left;
  std::string_view title;
  int leftArrowAttr, rightArrowAttr;
};
constexpr Level regionLevel{4, " Select a Region ", cannotMoveAttr, canMoveAttr};
constexpr Level areaLevel{12, " Select an Area ", canMoveAttr, canMoveAttr};
constexpr Level placeLevel{20, "ENT keeps ESC exits", canMoveAttr, cannotMoveAttr};

using Items = std::vector<std::string>;

int openLevel(const Level& level, const Items& items) {
  assert(!items.empty());
  const int menu = buildMenu(0, level.left, level.title, MenuItems(items), 1);
  const int window = menuWindow(menu);
  windowBottomTitle(window, moreLabel, TitlePosition::center);
  // Over the label's second and ninth cells, where the centred label lies.
  const int bottomRow = static_cast<int>(items.size()) + 1;
  const int labelCol =
      level.left + (windowLastCol(window) + 3 - static_cast<int>(moreLabel.size())) / 2;
  setCursor(bottomRow, labelCol + 1);
  putCell(leftArrow, mappedAttr(level.leftArrowAttr));
  setCursor(bottomRow, labelCol + 8);
  putCell(rightArrow, mappedAttr(level.rightArrowAttr));
  return menu;
}

struct Pick {
  int result;  // runMenu's
  int item;    // the item highlighted when the pick ended, whatever ended it
};

Pick pick(int menu, const Level& level, const Items& items, MenuStart start) {
  setMenuMouseRange(1, level.left + 1, MenuItems(items));
  const int result = runMenu(menu, start);
  int row = 0, col = 0;
  getCursor(row, col);  // runMenu leaves the cursor on the highlighted item's row
  return {result, row - 1};
}

Items regionItems(const PlaceDatabase& places) {
  Items items;
  for (const Region& r : places.regions) items.emplace_back(r.name);
  return items;
}

Items areaItems(const PlaceDatabase& places, int region) {
  Items items;
  const Region& r = places.regions[region];
  for (int a = 0; a < r.areaCount(); ++a) items.emplace_back(r.areas[a].name);
  std::string special(specialItemText);
  special[0] = app().specialPlaces.count > 0 ? ' ' : '#';
  items.push_back(special);
  return items;
}

Items placeItems(const PlaceDatabase& places, int region, int area) {
  if (isSpecialArea(places, region, area)) return specialPlaceItems();
  Items items;
  const Area& a = places.areaAt(region, area);
  for (int p = 0; p < a.placeCount(); ++p) items.emplace_back(a.places[p].name);
  return items;
}

// The working indices of the three levels, kept while the menus come and go.
struct Walk {
  const PlaceDatabase& places;
  int region, area, place;
  bool regionAtOnce = true, areaAtOnce = true;  // choose the current selection at once
};

// The place menu of (region, area). True when the picker is done (a place chosen, or Esc);
// false to go back to the area menu.
bool walkPlaces(Walk& walk) {
  const Items items = placeItems(walk.places, walk.region, walk.area);
  const int menu = openLevel(placeLevel, items);
  if (walk.place < 0 || walk.place >= static_cast<int>(items.size())) walk.place = 0;
  Pick place{};
  do {
    place = pick(menu, placeLevel, items, menuSideExit(walk.place));
    walk.place = place.item;
  } while (place.result == menuExitRight);
  closeMenu(menu);
  if (place.result == menuExitLeft) return false;
  if (place.result >= 0) selectCurrentPlace(walk.places, {walk.region, walk.area, place.result});
  return true;
}

// The area menu of the walk's region. True when the picker is done; false to go back to the
// region menu.
bool walkAreas(Walk& walk) {
  const Items items = areaItems(walk.places, walk.region);
  const int menu = openLevel(areaLevel, items);
  if (!walk.areaAtOnce && walk.area >= static_cast<int>(items.size())) walk.area = 0;
  for (;;) {
    const MenuStart start = walk.areaAtOnce ? menuAutoPick(walk.area) : menuSideExit(walk.area);
    walk.areaAtOnce = false;
    const Pick area = pick(menu, areaLevel, items, start);
    walk.area = area.item;
    if (area.result == menuEscape || area.result == menuExitLeft) {
      closeMenu(menu);
      return area.result == menuEscape;
    }
    if (walkPlaces(walk)) {
      closeMenu(menu);
      return true;
    }
  }
}

}  // namespace

bool pickPlace(const PlaceDatabase& places) {
  AppState& s = app();
  const PlaceSelection before = currentSelection();
  const Items regions = regionItems(places);
  const int menu = openLevel(regionLevel, regions);
  if (s.regionIndex < 0 || s.regionIndex >= places.regionCount()) s.regionIndex = 0;
  Walk walk{places, s.regionIndex, s.areaIndex, s.placeIndex};
  for (;;) {
    const MenuStart start =
        walk.regionAtOnce ? menuAutoPick(walk.region) : menuSideExit(walk.region);
    walk.regionAtOnce = false;
    const Pick region = pick(menu, regionLevel, regions, start);
    walk.region = region.item;
    if (region.result == menuEscape) break;
    if (region.result != menuExitLeft && walkAreas(walk)) break;
  }
  closeMenu(menu);
  return currentSelection() != before;
}

}  // namespace qb
