#pragma once
// The prediction chart in graphics mode: its entry from the main menu, the status line that
// print job control writes on, and a drawing entry for commands that only want the picture.
#include <functional>
#include <string>

#include "astro/day_events.h"
#include "chart/activity_curve.h"
#include "chart/chart_break.h"  // for ChartBreak, thrown by runChart on Ctrl-Break
#include "chart/chart_layout.h"
#include "common/calendar.h"
#include "common/place.h"
#include "pc/time_zone.h"

namespace qb {

// What one chart shows.
struct ChartRequest {
  Place place;     // its display name heads the chart; its position and zone give the events
  LocalDate date;  // the chosen date; a day its month lacks that year is drawn as the last
  bool hideLegend = false;        // drawn as after one 'T' (drawChartPicture only)
  pc::TimeZoneSetting zone = {};  // the clock the chart's times follow: the run's TZ
};

// What the "Working" indicator leaves from one chart to the next in a run: it toggles, so a
// chart that ended with it shown starts the next one clearing it. Only Ctrl-Break resets it.
struct ChartCarryOver {
  bool workingShown = false;
};

// The graphics library failed (no adapter, a rejected text style). Graphics are already closed
// when it is thrown. The program ends with exit status 1 after giving the screen back and
// writing `message` and a line end to standard output; an empty message (a driver or font that
// could not be registered) writes nothing.
struct GraphicsFailure {
  std::string message;  // " Graphics System Error: ..."
};

// The chart's status line, while the chart is shown.
class ChartStatusLine {
 public:
  ChartStatusLine(int maxX, const ChartLayout& layout) : maxX_(maxX), layout_(&layout) {}
  // Clears it and writes text, centred, in light red.
  void show(const char* text) const;
  // The standing message, a reminder of the chart's keys.
  void showStandingMessage() const;

 private:
  int maxX_;
  const ChartLayout* layout_;
};

// Print job control, called for 'P' on the chart: true when it printed (the chart goes on),
// false when the user gave up (the chart is left). Empty: 'P' only beeps.
using PrintCommand = std::function<bool(const ChartStatusLine&)>;

// The graphics entry of the main menu: starts graphics, shows the chart, runs its key loop and
// closes graphics when the user leaves. Ctrl-Break closes graphics and throws ChartBreak; any
// other unwind (a hangup) closes graphics as well. Throws GraphicsFailure.
void runChart(const ChartRequest& request, ChartCarryOver& carry, const PrintCommand& print);

// Graphics for a picture of the chart without its key loop: started by the constructor (throws
// GraphicsFailure), closed by the destructor.
class ChartGraphics {
 public:
  ChartGraphics();
  ~ChartGraphics();
  ChartGraphics(const ChartGraphics&) = delete;
  ChartGraphics& operator=(const ChartGraphics&) = delete;
};

// What a drawn chart was computed from.
struct ChartFigures {
  DayEvents events{};
  ActivityCurve curve{};  // smoothed, in pixels above the baseline
};

// Computes and draws the chart as the key loop would find it (after one 'T' when the request
// hides the legend) and returns what it computed. Needs ChartGraphics.
ChartFigures drawChartPicture(const ChartRequest& request);

}  // namespace qb
