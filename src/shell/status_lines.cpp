#include "shell/private/status_lines.h"

#include "common/calendar.h"
#include "common/place.h"
#include "common/text_format.h"
#include "places/place_database.h"
#include "print/printer_models.h"
#include "screen/attributes.h"
#include "screen/frames.h"
#include "screen/primitives.h"
#include "shell/private/prediction_year.h"
#include "state/app_state.h"

namespace qb {

namespace {

constexpr int statusAttr = attr::yellowOnBlue;  // as the background
constexpr int textOnBrown = attr::whiteOnBrown;
constexpr int accentAttr = attr::whiteOnBlue;

}  // namespace

void drawStatusBox(const std::string& text, int row) {
  for (int r = row - 1; r <= row + 1; ++r) {
    setCursor(r, 1);
    for (int c = 0; c < 78; ++c) putCellAdvance(' ', statusAttr);
  }
  setTextAttr(statusAttr);
  int len = static_cast<int>(text.size());
  drawFrame(row - 1, (80 - len) / 2 - 1, row + 1, (80 + len) / 2, 2);
  setCursor(row, (80 - len) / 2);
  putString(text, textOnBrown);
}

void drawStatusLines(const PlaceDatabase& places) {
  const AppState& s = app();
  drawStatusBox(formatText(" \x10 Predictions for %s on %s %d, %d \x11 ",
                           displayPlaceName(s.placeName).c_str(), monthNames[s.month % 12], s.day,
                           predictionYear()),
                2);
  drawStatusBox(formatText(" %s, %s ", s.areaName.c_str(), places.stateName), 5);
  drawStatusBox(formatText(" Located %d\xF8%02d' N, %d\xF8%02d' W; Time Zone %d ", s.latitude / 100,
                           s.latitude % 100, s.longitude / 100, s.longitude % 100, s.timeZone),
                22);
  setTextAttr(statusAttr);
  putStringAt(22, 2, "Version:");
  setTextAttr(accentAttr);
  putStringAt(23, 2, places.stateName);
  setTextAttr(statusAttr);
  putStringAt(22, 70, "Release:");
  setTextAttr(accentAttr);
  putStringAt(23, 72, "'H'");
  setTextAttr(statusAttr);
}

void drawPrinterLine() {
  const AppState& s = app();
  std::string name(printerModelAt(s.printerModel % printerModelCount).trimmedName());
  drawStatusBox(formatText(" \x10 Printer output styled for %s \xAF %s \x11 ", name.c_str(),
                           s.outputPort.c_str()),
                19);
}

}  // namespace qb
