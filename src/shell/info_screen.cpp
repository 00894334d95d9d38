#include <array>

#include "screen/attributes.h"
#include "screen/key_event.h"
#include "screen/primitives.h"
#include "screen/windows.h"
#include "shell/private/status_lines.h"

namespace qb {

namespace {

const std::array<const char*, 13> infoLines = {
    "                   Welcome to Quillbrook's Fishin' Prediction",
    " This",
    " program finds and graphically displays astronomic data needed to predict",
    " optimum wildlife activity times. Location, month and day can be changed.",
    "       See the accompanying READ.ME file for more operating details.",
    " Areas under the lower curve indicate predicted game activity. Higher is",
    " better. The predictions account for MOONRISE, SUNRISE, MOONSET,",
    " MOONPHASE, MOON_TRANSIT, EARTH-MOON_DISTANCE, SEASON, and SUNSET.",
    " The prediction curve is then mathematically smoothed. ESC, Enter, Arrows,",
    " Keys, and SpaceBar perform as expected. Typing a 'P', while viewing the",
    " graphics display, will format the display for the printer and send it to",
    " the selected output. A 'T' toggles the display. Each state has a version.",
    "                           Good Luck Fishin' !",
};

}  // namespace

void showInfoScreen() {
  setTextAttr(attr::whiteOnBlue);
  int window = openWindow(1, 1, 23, 78, 1);
  if (window < 0) return;
  for (std::size_t i = 0; i < infoLines.size(); ++i)
    windowGotoPrint(window, static_cast<int>(i), 0, infoLines[i]);
  windowBottomTitle(window, "<<< Strike a key when ready to proceed >>>", TitlePosition::center);
  readKeyEvent(false);
  closeWindow(window);
}

}  // namespace qb
