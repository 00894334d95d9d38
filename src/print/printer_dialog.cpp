#include "print/printer_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "print/printer_models.h"
#include "screen/attributes.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace qb {

namespace {

constexpr int modelsPerPage = 22;
constexpr int lastPage = (printerModelCount - 1) / modelsPerPage;  // 5
constexpr int pageShiftCols = 9;  // each page's window stands this far right of the previous

// Titles between the frame's joints, CP437 B4h and C3h (octal, so that no letter after them
// joins the escape).
constexpr const char* pageTitle = "\264 'Enter' Keeps 'ESC' Exits \303";
constexpr const char* portTitle = "\264Connect to\303";
constexpr const char* portBottomTitle = "\264ESC Aborts\303";

constexpr int liveArrowAttr = attr::blinkingYellowOnBrown;  // the arrow leads somewhere
constexpr int deadArrowAttr = attr::whiteOnBrown;

// The selection while its pages come and go.
struct Selection {
  LocalDate date;
  bool done = false;
  std::optional<PrinterChoice> choice;
};

// The model names of page p, in table order.
struct ModelPage {
  std::array<std::string_view, modelsPerPage> names{};
  int count = 0;
};

ModelPage pageOf(int page) {
  ModelPage modelPage;
  const int first = modelsPerPage * page;
  modelPage.count = std::min(modelsPerPage, printerModelCount - first);
  for (int i = 0; i < modelPage.count; ++i) {
    modelPage.names[static_cast<std::size_t>(i)] = printerModelAt(first + i).name.data();
  }
  return modelPage;
}

// The date file the chart would be printed to for the chosen date, e.g. "F0916.DAT".
std::string dateFileName(const LocalDate& date) {
  char name[16];
  std::snprintf(name, sizeof name, "F%02d%02d.DAT", date.month, date.day);
  return name;
}

// The output menu for model m. Returns the chosen item's index + 1, or 0 after Esc.
int choosePort(int model, Selection& selection) {
  const std::string file = dateFileName(selection.date);
  const std::array<std::string_view, 10> ports = {"LPT1", "LPT2", "LPT3", "-", "COM1",
                                                  "COM2", "COM3", "COM4", "-", file};
  const int menu = buildMenu(4, 23, portTitle, MenuItems(ports), 1);
  if (menu < 0) return 0;
  windowBottomTitle(menuWindow(menu), portBottomTitle, TitlePosition::center);
  const int item = runMenu(menu, 0);
  if (item >= 0)
    selection.choice = PrinterChoice{model, std::string(ports[static_cast<std::size_t>(item)])};
  closeMenu(menu);
  return item + 1;
}

void drawPagingArrows(int page) {
  const int row = std::min(23, printerModelCount + 1 - modelsPerPage * page);
  const int col = pageShiftCols * page;
  setCursor(row, col + 11);
  putCell(0x1B, page > 0 ? liveArrowAttr : deadArrowAttr);
  setCursor(row, col + 18);
  putCell(0x1A, page < lastPage ? liveArrowAttr : deadArrowAttr);
}

// One model page; the next page opens on top of it and returns to it. Returns when the whole
// selection is over or the user pages back to the previous page.
void showPage(int page, Selection& selection) {
  const ModelPage modelPage = pageOf(page);
  const MenuItems items(
      std::span(modelPage.names).first(static_cast<std::size_t>(modelPage.count)));
  const int col = pageShiftCols * page;
  const int menu = buildMenu(0, col, pageTitle, items, 1);
  if (menu < 0) {
    selection.done = true;
    return;
  }
  windowBottomTitle(menuWindow(menu), "   More   ", TitlePosition::center);
  drawPagingArrows(page);

  selection.done = false;
  int remembered = 0;
  while (!selection.done) {
    setMenuMouseRange(1, col + 1, items);
    const int result = runMenu(menu, menuSideExit(remembered));
    int row = 0, cursorCol = 0;
    getCursor(row, cursorCol);
    remembered = row - 1;  // the row the highlight was on
    if (result == menuEscape) {
      selection.done = true;
    } else if (result == menuExitRight) {
      if (page < lastPage) {
        drawMenuItem(menu, remembered);  // the page left behind shows no highlight
        showPage(page + 1, selection);
      }
    } else if (result == menuExitLeft) {
      if (page > 0) break;
    } else {
      selection.done = choosePort(modelsPerPage * page + result, selection) != 0;
    }
  }
  closeMenu(menu);
}

}  // namespace

std::optional<PrinterChoice> selectPrinter(const LocalDate& date) {
  Selection selection{date, false, std::nullopt};
  showPage(0, selection);
  return selection.choice;
}

}  // namespace qb
