#pragma once
// The prediction chart in graphics mode: its entry from the main menu, the hooks of print job
// control, and a drawing entry for commands that only want the picture.
#include <string>

#include "chart/chart_break.h"  // for ChartBreak, thrown by runChart on Ctrl-Break

namespace qb {

// The graphics library failed (no adapter, a rejected text style). Graphics are already closed
// when it is thrown. The program ends with exit status 1 after giving the screen back and
// writing `message` and a line end to standard output; an empty message (a driver or font that
// could not be registered) writes nothing.
struct GraphicsFailure {
  std::string message;  // " Graphics System Error: ..."
};

// The graphics entry of the main menu: starts graphics, shows the chart for the current
// AppState, runs its key loop and closes graphics when the user leaves. Ctrl-Break closes
// graphics and throws ChartBreak; any other unwind (a hangup) closes graphics as well.
// Throws GraphicsFailure.
void runChart();

// Print job control, called for 'P' on the chart: true when it printed (the chart goes on),
// false when the user gave up (the chart is left). Without one, 'P' only beeps.
using PrintCommand = bool (*)();
void setPrintCommand(PrintCommand command);

// The chart's status line: clears it and writes text, centred, in light red. Only while the
// chart is shown.
void showChartStatus(const char* text);
// The status line's standing message, a reminder of the chart's keys.
void showChartStandingMessage();

// Graphics for a picture of the chart without its key loop: started by the constructor (throws
// GraphicsFailure), closed by the destructor.
class ChartGraphics {
 public:
  ChartGraphics();
  ~ChartGraphics();
  ChartGraphics(const ChartGraphics&) = delete;
  ChartGraphics& operator=(const ChartGraphics&) = delete;
};

// Computes and draws the chart as the key loop would find it; hideLegend draws it as after
// one 'T' (a redraw with the legend hidden). Needs ChartGraphics.
void drawChartPicture(bool hideLegend);

}  // namespace qb
