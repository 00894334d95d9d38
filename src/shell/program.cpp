#include "shell/program.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "places/dialogs/place_dialogs.h"
#include "print/print_job.h"
#include "print/printer_dialog.h"
#include "screen/attributes.h"
#include "screen/frames.h"
#include "screen/menus.h"
#include "screen/mouse_setup.h"
#include "screen/primitives.h"
#include "shell/private/date_dialog.h"
#include "shell/private/day_panel.h"
#include "shell/private/prediction_year.h"
#include "shell/private/status_lines.h"
#include "shell/profile.h"
#include "state/app_state.h"

namespace qb {

namespace {

const std::array<const char*, 8> mainMenuItems = {
    "Pick a location for predictions",     "Set the date for the predictions",
    "Graphically display the predictions", "Search DataBase for a Specific name",
    "Add or Remove a Special selection",   "Assign a printer and output port",
    "Read information about this program", "\x04 Quit/Exit/End/Abort/Stop/Escape \x04",
};

enum class QuitState { running, quit, cannotWriteProfile, profileRefused };

// The item highlighted after each choice; later items keep their place.
int nextHighlight(int lastChoice) {
  static constexpr int after[6] = {1, 2, 0, 2, 0, 2};
  return lastChoice >= 0 && lastChoice < 6 ? after[lastChoice] : lastChoice;
}

void setMainMenuColors() {
  setMenuColors(attr::blackOnGrey, attr::yellowOnBrown, attr::yellowOnRed);
}

// The chart of the current place and date.
ChartRequest currentChart() {
  const AppState& s = app();
  return {{s.placeName, s.latitude, s.longitude, s.timeZone},
          {predictionYear(), s.month + 1, s.day},
          false,
          pc::machine().timeZone};
}

// 'P' on the chart prints on the printer assigned at that moment.
bool printOnAssignedPrinter(const ChartStatusLine& status) {
  const AppState& s = app();
  return printCommand(hostParallelStatus, {s.printerModel, s.outputPort}, status);
}

// The chart item: the text screen is kept aside while graphics are on. Ctrl-Break during the
// chart unwinds to here (the chart closes graphics on its way out) and ends like a normal run.
void chartItem(ChartCarryOver& carry) {
  saveScreen();
  try {
    runChart(currentChart(), carry, printOnAssignedPrinter);
  } catch (const ChartBreak&) {
  } catch (...) {
    restoreScreen();
    throw;
  }
  pc::delay(500);
  restoreScreen();
}

// The printer item: the model and output picked, both, become the assigned printer.
void assignPrinter() {
  AppState& s = app();
  const std::optional<PrinterChoice> choice = selectPrinter({predictionYear(), s.month + 1, s.day});
  if (!choice) return;
  s.printerModel = static_cast<std::uint16_t>(choice->model);
  s.outputPort = choice->port;
}

// Carries out a choice of the main menu; false when it ends the run (Quit).
bool carryOut(int choice, const PlaceDatabase& places, ChartCarryOver& chartCarry) {
  switch (choice) {
    case 0:
      if (pickPlace(places)) drawStatusLines(places);
      break;
    case 1:
      setDateDialog();
      drawStatusLines(places);
      drawPrinterLine();
      break;
    case 2:
      chartItem(chartCarry);
      break;
    case 3:
      if (searchByName(places)) drawStatusLines(places);
      setMainMenuColors();
      break;
    case 4:
      if (manageSpecialPlaces(places)) drawStatusLines(places);
      setMainMenuColors();
      break;
    case 5:
      assignPrinter();
      drawPrinterLine();
      break;
    case 6:
      showInfoScreen();
      break;
    case 7:
      return false;
    default:
      break;
  }
  return true;
}

// The main menu until Quit (QuitState::quit) or Esc (QuitState::running: the run ends as well).
QuitState runMainMenu(int menu, const PlaceDatabase& places, ChartCarryOver& chartCarry) {
  int lastChoice = 3;
  while (true) {
    offerDayPanel(PanelScene::menus);
    const int choice = runMenu(menu, nextHighlight(lastChoice));
    if (choice == -1) return QuitState::running;
    if (!carryOut(choice, places, chartCarry)) return QuitState::quit;
    lastChoice = choice;
  }
}

// The profile at the end of the run: written back, or why it is not, in result.
void keepProfile(QuitState quit, const std::string& profileProblem, ProgramResult& result) {
  if (quit == QuitState::profileRefused) {
    result.status = 1;
    result.note = "the profile " + shownProfilePath() + " is not read (" + profileProblem +
                  ") and is left as it is";
  } else if (quit == QuitState::cannotWriteProfile) {
    result.status = 1;
    result.message = "Sorry, couldn't create a file named \"" + shownProfilePath() + "\"!";
    result.message +=
        "\nStart quillbrook with --profile FILE to keep your choices in another file.";
  } else if (!saveProfile(result.note)) {
    result.status = 1;
    result.message = "Sorry, couldn't write the file \"" + shownProfilePath() +
                     "\"; your earlier profile is kept.";
  }
}

}  // namespace

ProgramResult runProgram(const Edition& edition, int year) {
  setPredictionYear(year);
  const PlaceDatabase& places = edition.places;
  ProgramResult result;
  std::vector<std::uint8_t> startScreen(rectBytes(0, 0, 24, 79));
  int startCursor = saveCursorPos();
  hideCursor();
  saveRect(0, 0, 24, 79, startScreen);
  setupMouse(0x55);
  setTextAttr(attr::yellowOnBlue);
  clearScreen(attr::yellowOnBlue);
  drawFrame(0, 0, 24, 79, 3);
  std::string profileProblem;
  const bool profileRead = loadProfile(places, profileProblem) != ProfileLoad::refused;
  drawPrinterLine();
  setMainMenuColors();
  int menu =
      buildMenu(7, 18, "\xB9 Quillbrook's Fishin' Predictions \xCC", MenuItems(mainMenuItems), 3);
  // The profile is written at the end through a new file renamed over the old one; here we
  // only make sure that it can be, without emptying the profile for the whole run.
  removeProfileLeftovers();
  QuitState quit = !profileRead        ? QuitState::profileRefused
                   : profileWritable() ? QuitState::running
                                       : QuitState::cannotWriteProfile;
  setTodayDate();
  drawStatusLines(places);
  ChartCarryOver chartCarry;

  try {
    if (quit == QuitState::running) quit = runMainMenu(menu, places, chartCarry);
  } catch (const pc::ProgramExit&) {
    // The terminal or window went away, the key script ended, or Ctrl-Break at a text menu:
    // end as Quit does.
  } catch (const GraphicsFailure& failure) {
    result.status = 1;
    result.message = failure.message;
  }

  setupMouse(0);
  mouseSetMickeyRatio(8, 16);
  if (menu >= 0) closeMenu(menu);
  restoreRect(0, 0, 24, 79, startScreen);
  restoreCursorPos(startCursor);
  normalCursor();
  keepProfile(quit, profileProblem, result);
  return result;
}

}  // namespace qb
