#include "screen/menus.h"

#include <algorithm>
#include <optional>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "screen/attributes.h"
#include "screen/key_event.h"
#include "screen/mouse_setup.h"
#include "screen/primitives.h"
#include "screen/text_utils.h"
#include "screen/windows.h"

namespace qb {

namespace {

// The key of an item that cannot be picked; no typed letter matches it.
constexpr int unselectable = 1;

struct PickMenu {
  int count = 0;  // 0: the slot is free
  int current = 0;
  int lastHighlighted = 0;
  int window = -1;
  std::array<std::string, maxMenuItems> text;
  std::array<int, maxMenuItems> key{};
};

// The menu slots and the colours all menus use, kept by the machine.
struct MenuTable {
  std::array<PickMenu, maxMenus> slots;
  int normalColor = attr::blackOnGrey;
  int frameColor = attr::yellowOnBrown;
  int highlightColor = attr::yellowOnRed;
};
MenuTable& table() { return pc::machine().programState<MenuTable>(); }

PickMenu* find(int menu) {
  if (menu < 0 || menu >= maxMenus || table().slots[menu].count == 0) return nullptr;
  return &table().slots[menu];
}

bool canPick(const PickMenu& m, int item) { return m.key[item] != unselectable; }

bool anyPickable(const PickMenu& m) {
  for (int i = 0; i < m.count; ++i)
    if (canPick(m, i)) return true;
  return false;
}

int clampItem(const PickMenu& m, int item) { return std::clamp(item, 0, m.count - 1); }

void drawItem(PickMenu& m, int item, int attr) {
  windowGoto(m.window, item, 0);
  putString(m.text[item], attr);
}

// The selectable item shown at a screen cell, or -1.
int itemAt(const PickMenu& m, int screenRow, int screenCol) {
  int row = 0, col = 0;
  if (!windowCellAt(m.window, screenRow, screenCol, row, col)) return -1;
  return row < m.count && canPick(m, row) ? row : -1;
}

int upperAscii(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// The item whose letter is `key`, or -1.
int itemForLetter(const PickMenu& m, int key) {
  for (int i = 0; i < m.count; ++i)
    if (canPick(m, i) && m.key[i] == key) return i;
  return -1;
}

}  // namespace

void setMenuColors(int normal, int frame, int highlight) {
  MenuTable& t = table();
  t.normalColor = mappedAttr(normal);
  t.frameColor = mappedAttr(frame);
  t.highlightColor = mappedAttr(highlight);
}

int buildMenu(int row, int col, std::string_view title, MenuItems items, int style) {
  const int count = items.size();
  if (count == 0) return -1;
  MenuTable& t = table();
  int slot = 0;
  while (slot < maxMenus && t.slots[slot].count != 0) ++slot;
  if (slot == maxMenus) return -1;

  std::size_t longest = 0;
  for (int i = 0; i < count; ++i) longest = std::max(longest, items[i].size());
  const int width = std::max(static_cast<int>(longest) + 5, 20);
  const bool framed = style > 0;

  PickMenu m;
  for (int i = 0; i < count; ++i) {
    std::string_view item = items[i];
    if (framed && item.starts_with('-')) {
      m.text[i] = item;
      m.key[i] = unselectable;
      continue;
    }
    const char letter = static_cast<char>('A' + i);
    m.key[i] = letter;
    if (item.starts_with('#')) {
      item.remove_prefix(1);
      m.key[i] = unselectable;
    }
    m.text[i] = std::string(" ") + letter + ". " + padText(item, width - 4);
  }

  setColors(t.normalColor, t.frameColor);
  const int window = framed ? openShadowWindow(row, col, row + count + 1, col + width + 1, style)
                            : openShadowWindow(row, col, row + count - 1, col + width - 1, style);
  if (window < 0) return -1;
  if (framed && !title.empty()) windowTopTitle(window, title, TitlePosition::center);

  m.count = count;
  m.window = window;
  for (int i = 0; i < count; ++i) {
    if (framed && m.key[i] == unselectable && m.text[i].starts_with('-'))
      windowDivider(window, i);
    else
      drawItem(m, i, t.normalColor);
  }
  t.slots[slot] = std::move(m);
  return slot;
}

namespace {

// An extended key at menu m: up and down move the highlight round the items; left and right
// leave a menu that allows it (the exit returned).
std::optional<int> arrowKey(int menu, const PickMenu& m, int key, bool sideExit) {
  const int last = m.count - 1;
  if (key == pc::scan::up) {
    moveMenuHighlight(menu, m.current == 0 ? last : m.current - 1, MenuDirection::up);
  } else if (key == pc::scan::down) {
    moveMenuHighlight(menu, m.current == last ? 0 : m.current + 1, MenuDirection::down);
  } else if (sideExit && key == pc::scan::right) {
    return menuExitRight;
  } else if (sideExit && key == pc::scan::left) {
    return menuExitLeft;
  }
  return std::nullopt;
}

}  // namespace

int runMenu(int menu, MenuStart start) {
  PickMenu* m = find(menu);
  if (!m || !anyPickable(*m)) return menuEscape;
  const bool automatic = start.mode == MenuStart::Mode::autoPick;
  const bool sideExit = start.mode == MenuStart::Mode::sideExit;
  int n = start.item;

  hideCursor();
  moveMenuHighlight(menu, clampItem(*m, n), MenuDirection::down);
  mouseEventRecord().mouseEvent = 0;

  for (;;) {
    const KeyEvent event = automatic ? KeyEvent{'A' + n, false} : readKeyEvent(true);
    const int key = event.code;
    const bool extended = event.extended;
    if (event.pointed()) {
      // A mouse that points: a move highlights the item under it, a click picks that item; a
      // click beside the items does nothing.
      const int item = itemAt(*m, event.pointerRow, event.pointerCol);
      if (item >= 0 && key == keycode::enter) {
        m->current = item;
        break;
      }
      if (item >= 0 && item != m->current) moveMenuHighlight(menu, item, MenuDirection::down);
      continue;
    }
    if (extended) {
      if (const std::optional<int> exit = arrowKey(menu, *m, key, sideExit)) return *exit;
      continue;
    }
    if (key == keycode::esc && !automatic) {
      drawMenuItem(menu, m->current);
      m->current = menuEscape;
      break;
    }
    if (key == keycode::enter) break;
    const int item = itemForLetter(*m, upperAscii(key));
    if (item >= 0) {
      m->current = item;
      break;
    }
    if (automatic && ++n > 'Z' - 'A') n = 0;  // past Z, again from A
  }

  if (m->current != menuEscape) moveMenuHighlight(menu, m->current, MenuDirection::down);
  normalCursor();
  return m->current;
}

void closeMenu(int menu) {
  PickMenu* m = find(menu);
  if (!m) return;
  closeShadowWindow(m->window);
  *m = PickMenu{};
}

int menuWindow(int menu) {
  const PickMenu* m = find(menu);
  return m ? m->window : -1;
}

void drawMenuItem(int menu, int item) {
  if (PickMenu* m = find(menu)) drawItem(*m, clampItem(*m, item), table().normalColor);
}

void highlightMenuItem(int menu, int item) {
  if (PickMenu* m = find(menu)) drawItem(*m, clampItem(*m, item), table().highlightColor);
}

void moveMenuHighlight(int menu, int item, MenuDirection direction) {
  PickMenu* m = find(menu);
  if (!m) return;
  drawMenuItem(menu, m->lastHighlighted);
  item = clampItem(*m, item);
  for (int steps = 0; !canPick(*m, item) && steps < m->count; ++steps) {
    if (direction == MenuDirection::down)
      item = item == m->count - 1 ? 0 : item + 1;
    else
      item = item == 0 ? m->count - 1 : item - 1;
  }
  m->current = m->lastHighlighted = item;
  highlightMenuItem(menu, item);
}

void setMenuMouseRange(int row, int col, MenuItems items) {
  std::size_t longest = 0;
  for (int i = 0; i < items.size(); ++i) longest = std::max(longest, items[i].size());
  constexpr int px = pc::mousePixelsPerCell;
  mouseSetHorizontalRange((col + 1) * px, (col + static_cast<int>(longest) + 2) * px);
  mouseSetVerticalRange((row + 1) * px, (row + items.size()) * px);
}

}  // namespace qb
