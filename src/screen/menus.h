#pragma once
// Pick menus: a framed, shadowed window with one item per row, each labelled with a letter
// ("A. ", "B. ", ...). The user moves a highlight bar with the arrow keys or the mouse and picks
// with Enter, the left button or the item's letter (at once, without Enter); Esc or the right
// button leaves. A menu lives from buildMenu to closeMenu and can be run any number of times
// in between; its window stays on the screen.
//
// Item texts: in a framed menu a text beginning with '-' is a divider joined to the frame; a
// text beginning with '#' is shown (without the '#') but cannot be picked. Letters count every
// row, dividers and unselectable items included.
#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace qb {

inline constexpr int maxMenus = 10;
inline constexpr int maxMenuItems = 24;

// runMenu results besides an item index.
inline constexpr int menuEscape = -1;
inline constexpr int menuExitRight = -2;  // side-exit mode only
inline constexpr int menuExitLeft = -3;   // side-exit mode only

// How runMenu starts. A plain item number starts the normal mode on that item.
struct MenuStart {
  enum class Mode {
    normal,    // highlight on `item`, the user picks
    autoPick,  // picks as if the letter of `item` had been typed, reading no input
    sideExit,  // as normal, and Left and Right leave the menu with the highlight in place
  };
  constexpr MenuStart(int item) : item(item) {}
  constexpr MenuStart(Mode mode, int item) : mode(mode), item(item) {}
  Mode mode = Mode::normal;
  int item = 0;
};
inline constexpr MenuStart menuAutoPick(int item) { return {MenuStart::Mode::autoPick, item}; }
inline constexpr MenuStart menuSideExit(int item) { return {MenuStart::Mode::sideExit, item}; }

enum class MenuDirection { up = 0, down = 1 };

// The caller's item texts, borrowed for the duration of one call (at most 24 are taken): any
// list of std::string, std::string_view or const char* (monthNames, a vector, a braced list).
class MenuItems {
 public:
  template <class List>
  requires requires(const List& list) { std::begin(list), std::end(list); }
  MenuItems(const List& items) {
    for (const auto& item : items) add(item);
  }
  MenuItems(std::initializer_list<std::string_view> items) {
    for (std::string_view item : items) add(item);
  }
  int size() const { return count_; }
  std::string_view operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }

 private:
  void add(std::string_view item) {
    if (count_ < maxMenuItems) items_[static_cast<std::size_t>(count_++)] = item;
  }
  void add(const char* item) { add(std::string_view(item ? item : "")); }

  std::array<std::string_view, maxMenuItems> items_{};
  int count_ = 0;
};

// The three colours all menus use: items, frame and title, highlight bar. The main menu uses
// black on grey, yellow on brown and yellow on red (screen/attributes.h).
void setMenuColors(int normal, int frame, int highlight);

// Builds a menu with its window's top-left corner at (row, col), `title` centred in the top
// border (empty for none) and frame `style` (0 for none). Items are padded to one width, the
// longest text + 5 and at least 20 cells. Afterwards the current colours are the menu's normal
// and frame colours. Returns the handle, or -1 when all 10 slots are taken, there are no items
// or the window cannot be opened (then the menu must not be run or closed).
int buildMenu(int row, int col, std::string_view title, MenuItems items, int style);

// Runs the menu and returns the picked item (0-based) or menuEscape; in side-exit mode also
// menuExitRight / menuExitLeft. `start` names the mode and the first highlighted item (clamped
// to the menu's items; in automatic mode the first letter tried). On return the hardware cursor
// stands just after the highlighted item's text (hidden after a side exit, normal otherwise). A
// menu with no item that can be picked returns menuEscape at once.
int runMenu(int menu, MenuStart start);
// Closes the menu's window and shadow and frees the slot.
void closeMenu(int menu);
// The menu's window handle, for titles in its borders ("   More   "); -1 for a free slot.
int menuWindow(int menu);

// Redraw one item in the normal or the highlight colour.
void drawMenuItem(int menu, int item);
void highlightMenuItem(int menu, int item);
// Moves the highlight to `item`, or past it in `direction` to the next item that can be picked,
// wrapping at the ends; that item becomes the current one.
void moveMenuHighlight(int menu, int item, MenuDirection direction);

// Limits the mouse driver's cursor to the area the items would take with the menu's top-left
// corner at (row, col). The mouse cursor is never shown, so this changes nothing visible.
void setMenuMouseRange(int row, int col, MenuItems items);

}  // namespace qb
