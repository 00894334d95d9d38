// The chart screen as one object: its measures and layout, the request, what the computation
// leaves for a redraw; drawn by chart_screen.cpp, its key loop in chart_key_loop.cpp.
#pragma once

#include <array>
#include <string>

#include "astro/day_events.h"
#include "chart/activity_curve.h"
#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_time.h"
#include "pc/graphics/graphics.h"

namespace qb {

inline void text(int x, int y, const std::string& s) { pc::bgi::outtextxy(x, y, s.c_str()); }

// One chart, from graphics start to the user leaving it: the screen's measures and layout,
// the request, and what the computation leaves for a redraw.
class ChartScreen {
 public:
  // seen: shown to someone while it is drawn; otherwise only the finished picture counts.
  ChartScreen(const ChartRequest& request, ChartCarryOver& carry, bool seen)
      : request_{request.place, clampChartDate(request.date), false, request.zone},
        maxx_(pc::bgi::getmaxx()),
        maxy_(pc::bgi::getmaxy()),
        th_(pc::bgi::textheight("H")),
        mode_(chartModeFor(maxy_)),
        l_(chartLayout(mode_)),
        status_(maxx_, l_),
        carry_(carry),
        scale_(l_.scalePercent / 100.0f),
        seen_(seen) {}
  ChartScreen(const ChartScreen&) = delete;
  ChartScreen& operator=(const ChartScreen&) = delete;

  // Computes the chart and draws it.
  void draw() { draw(false); }
  // 'T': the same chart from the stored events and curve, legend flipped.
  void redrawWithLegendToggled();
  enum class LoopEnd { leave, redraw };
  LoopEnd runKeyLoop(const PrintCommand& print);

  ChartFigures figures() const { return {events_, curve_}; }

 private:
  class SweepDrawing;
  class TimeCursor;

  bool lowRes() const { return mode_ == ChartMode::lines200; }
  void setChartFont();
  // The time display at the top right shares its place with the "Working" indicator.
  void clearTimeDisplay();
  void keepTimeRow();
  void toggleWorkingIndicator();
  void drawWorkingToggle();
  void settleWorkingIndicator();
  // redrawOnly: from what the first drawing computed, which stays as it was.
  void draw(bool redrawOnly);
  void drawFrameAndHeadings(bool redrawOnly);
  void drawFixedLabels();
  void drawSpeciesLegend();
  void drawRatingScale();
  void drawCurve(bool redrawOnly);
  void offerBestPeriods();

  const ChartRequest request_;
  const int maxx_, maxy_, th_;
  const ChartMode mode_;
  const ChartLayout& l_;
  const ChartStatusLine status_;
  ChartCarryOver& carry_;
  const float scale_;  // rating-scale pixels per unit
  const bool seen_;
  int unseenToggles_ = 0;  // of the computation running, unseen
  bool legendHidden_ = false;
  // What a redraw takes over from the computation.
  std::array<std::string, 4> dayNames_;  // entries 1 and 2 name the shown dates; 0 and 3 empty
  ColumnTimes columnTimes_{};
  DayEvents events_{};
  ActivityCurve curve_{};
  // Toggled by the computations while they run.
  const WorkingIndicator working_ = [this] { toggleWorkingIndicator(); };
};

}  // namespace qb
