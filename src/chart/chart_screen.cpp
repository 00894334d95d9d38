// The chart screen's drawing: frame and headings, the time axis with the moon and sun bars
// drawn during the column sweep, the rating scale and species legend, the moon facts, the
// curve (its key loop is chart_key_loop.cpp).
#include "chart/private/chart_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "chart/activity_curve.h"
#include "chart/best_panel.h"
#include "chart/best_periods.h"
#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_time.h"
#include "chart/private/chart_session.h"
#include "chart/private/chart_text.h"
#include "chart/private/species.h"
#include "chart/private/tide_panel.h"
#include "common/place.h"
#include "pc/dos_time.h"
#include "pc/graphics/graphics.h"
#include "pc/services.h"

namespace qb {

using namespace pc::bgi;

namespace {

constexpr const char* standingMessage =
    "Arrows: move cursor   P: print   T: legend on/off   Other keys: exit";

}  // namespace

void ChartScreen::setChartFont() {
  if (lowRes()) {
    chart_detail::setChartTextStyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(1, 1, 3, 4);
  } else {
    chart_detail::setChartTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  }
}

void ChartScreen::clearTimeDisplay() {
  bar(maxx_ - chartX.timeClearFromRight, chartX.timeTop, maxx_ - chartX.timeClearEndFromRight,
      chartX.timeBottom);
  keepTimeRow();
}

// An empty time display holds a text of blanks as wide as a time, which draws nothing: a
// frontend that sets the texts in rows of characters keeps the time's row from the start, and
// the chart does not move when the cursor's time appears or goes.
void ChartScreen::keepTimeRow() {
  outtextxy(maxx_ - chartX.timeCentreFromRight, chartX.timeTop, "     ");
}

void ChartScreen::toggleWorkingIndicator() {
  if (!seen_) {
    ++unseenToggles_;
    return;
  }
  pc::kbhit();  // lets a Ctrl-Break be noticed during long computations
  drawWorkingToggle();
}

void ChartScreen::drawWorkingToggle() {
  setcolor(WHITE);
  if (carry_.workingShown) {
    clearTimeDisplay();
  } else {
    outtextxy(maxx_ - chartX.timeCentreFromRight, chartX.timeTop, "Working");
  }
  carry_.workingShown = !carry_.workingShown;
}

// Unseen, a computation only counts its toggles, and then draws the last two: they leave
// the picture all of them would, each earlier one lying inside a later one's clearing.
void ChartScreen::settleWorkingIndicator() {
  const int drawn = std::min(unseenToggles_, 2);
  if ((unseenToggles_ - drawn) % 2 != 0) carry_.workingShown = !carry_.workingShown;
  for (int i = 0; i < drawn; ++i) drawWorkingToggle();
  unseenToggles_ = 0;
}

// The sweep, drawing as it goes: the time axis, the moon and sun bars and their times.
class ChartScreen::SweepDrawing final : public SweepObserver {
 public:
  explicit SweepDrawing(ChartScreen& chart) : c_(chart), l_(chart.l_) {}

  void columnReached(int column, const ColumnTime& time, int day) override {
    if (time.minute != 0 || time.hour % 2 != 0) return;
    setwritemode(COPY_PUT);
    setcolor(YELLOW);
    switch (time.hour) {
      case 0:
        if (c_.lowRes()) {
          chart_detail::setChartTextStyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
          setusercharsize(2, 1, 3, 4);
        } else {
          chart_detail::setChartTextStyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
        }
        settextjustify(LEFT_TEXT, TOP_TEXT);
        text(column + chartX.dayNameOffset, l_.statusBottom, c_.dayNames_[day]);
        if (c_.lowRes()) setusercharsize(1, 1, 3, 4);
        if (column > chartX.firstSeparator) {
          setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
          line(column, l_.separatorTop, column, l_.baseline);
          setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        }
        settextjustify(CENTER_TEXT, TOP_TEXT);
        c_.setChartFont();
        outtextxy(column, l_.longTickBottom, "M");
        shortTick(column);
        break;
      case 12:
        outtextxy(column, l_.longTickBottom, "N");
        shortTick(column);
        break;
      case 8:
      case 20:
        outtextxy(column, l_.digitY, "8");
        longTick(column);
        break;
      case 4:
      case 16:
        outtextxy(column, l_.digitY, "4");
        longTick(column);
        break;
      default:
        shortTick(column);
        break;
    }
    setwritemode(XOR_PUT);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    c_.setChartFont();
  }

  void moonUp(int column) override {
    setcolor(YELLOW);
    line(column, l_.moonBarTop, column, l_.moonBarBottom);
  }

  void moonWindowClosed(const MoonWindow& w) override {
    const DayEvents& events = c_.events_;
    int y = l_.moonTextY;
    setcolor(BLACK);
    setwritemode(COPY_PUT);
    if (w.end > chartX.firstMidnight)
      text(w.start + chartX.moonRiseTime, y, fmtTime(events[w.startDay].moonRise));
    if (w.start < chartX.lastMoonTimeStart)
      text(w.end + chartX.setTime, y, fmtTime(events[w.endDay].moonSet));
    setcolor(YELLOW);
    outtextxy(w.start + chartX.moonRiseLabel, y, "Rise");
    outtextxy(w.end + chartX.setLabel, y, "Set");
    setwritemode(XOR_PUT);
  }

  void sunUp(int column) override {
    setcolor(LIGHTRED);
    line(column, l_.sunBarTop, column, l_.sunBarBottom);
  }

  // The first afternoon's sunset comes before the first midnight and gets no labels.
  void sunWindowClosed(const SunWindow& w) override {
    if (w.end <= chartX.firstMidnight) return;
    const DayEvents& events = c_.events_;
    int y = l_.sunTextY;
    setcolor(BLACK);
    setwritemode(COPY_PUT);
    text(w.start + chartX.sunRiseTime, y, fmtTime(events[w.day].sunRise));
    text(w.end + chartX.setTime, y, fmtTime(events[w.day].sunSet));
    setcolor(LIGHTRED);
    outtextxy(w.start + chartX.sunRiseLabel, y, "Rise");
    outtextxy(w.end + chartX.setLabel, y, "Set");
    setwritemode(XOR_PUT);
  }

 private:
  void shortTick(int column) { line(column, l_.tickTop, column, l_.shortTickBottom); }
  void longTick(int column) { line(column, l_.tickTop, column, l_.longTickBottom); }

  ChartScreen& c_;
  const ChartLayout& l_;
};

void ChartScreen::drawFrameAndHeadings(bool redrawOnly) {
  pc::delay(500);

  char title[96];
  std::snprintf(title, sizeof title, "Chart of %s Predictions { %d }",
                displayPlaceName(request_.place.name).c_str(), request_.date.year);
  setcolor(WHITE);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  setChartFont();
  outtextxy(maxx_ / 2, chartX.headingY, title);
  keepTimeRow();
  setfillstyle(EMPTY_FILL, BLACK);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  rectangle(0, l_.frameTop, maxx_, maxy_);

  if (!redrawOnly) {
    std::int64_t midnight = chartMidnight(request_.date, request_.zone);
    dayNames_ = {"", chartDayName(midnight, 0, request_.zone),
                 chartDayName(midnight, 1, request_.zone), ""};
    fillColumnTimes(chartStartFrom(midnight), request_.zone, columnTimes_);
  }

  chart_detail::setChartTextStyle(TRIPLEX_FONT, HORIZ_DIR, l_.titleSize);
  if (lowRes()) setusercharsize(1, 1, 1, 4);
  outtextxy(maxx_ / 2, l_.titleY, "Quillbrook's Fishin' Prediction");
  line(chartX.frameInset, l_.bottomLineY, maxx_ - chartX.frameInset, l_.bottomLineY);
  setChartFont();

  status_.show("Performing Astronomy Calculations ...");
  if (!redrawOnly) {
    const Place& place = request_.place;
    events_ = computeDayEvents({place.latitude, place.longitude, place.timeZone}, request_.date,
                               request_.zone, working_);
    settleWorkingIndicator();
  }

  setcolor(LIGHTMAGENTA);
  if (lowRes()) setusercharsize(3, 2, 3, 4);
  text(maxx_ / 2, l_.moonLineY, moonFactsLine(events_));
  if (lowRes()) setusercharsize(1, 1, 3, 4);

  status_.show("Calculating Predictions ...");
  setcolor(YELLOW);
  line(chartX.frameInset, l_.axisLineY, maxx_ - chartX.frameInset, l_.axisLineY);
}

void ChartScreen::drawFixedLabels() {
  setcolor(YELLOW);
  outtextxy(chartX.moonLabelLeft, l_.moonLabelY, "MOON");
  outtextxy(chartX.moonLabelRight, l_.moonLabelY, "MOON");
  setcolor(LIGHTRED);
  outtextxy(chartX.sunLabelLeft, l_.sunTextY, "SUN");
  outtextxy(chartX.sunLabelRight, l_.sunTextY, "SUN");
  setwritemode(XOR_PUT);
}

// Each species gets a line across the chart at its seasonal rating and a leader to its name;
// better-ranked species have longer lines.
void ChartScreen::drawSpeciesLegend() {
  int w = textwidth("Largemouth Bass");
  auto ranked = rankSpecies(columnTimes_[lastColumn].yearDay + 2);
  for (int r = 0; r < speciesCount; ++r) {
    int y = static_cast<int>(l_.ratingMidY + scale_ * 100.0 + (r * 1.5 + 3.0) * th_);
    bar(chartX.legendBoxLeft, y, chartX.legendBoxRight, static_cast<int>(y + th_ * 1.5));
    outtextxy(chartX.legendNamesEnd - w, y, ranked[r].name);
  }
  setcolor(LIGHTCYAN);
  setwritemode(COPY_PUT);
  for (int r = 0; r < speciesCount; ++r) {
    int v = (ranked[r].level - 50) * 2;
    int y0 = static_cast<int>(v * scale_) + l_.ratingMidY + l_.leaderOffset;
    moveto(chartX.leaderStart, y0);
    linerel(chartX.leaderRunEnd - w - (8 - r) * 10, 0);
    lineto(chartX.leaderEnd - w,
           static_cast<int>(l_.ratingMidY + scale_ * 100.0 + (r * 1.5 + 4.0) * th_));
  }
  setwritemode(XOR_PUT);
}

void ChartScreen::drawRatingScale() {
  setcolor(LIGHTGREEN);
  setChartFont();
  settextjustify(LEFT_TEXT, TOP_TEXT);
  line(chartX.scaleMark, l_.tickTop, chartX.scaleMark, l_.tickTop);
  outtextxy(chartX.bestX, l_.bestY, "Best");
  // Eight labels a quarter of the scale apart, from its top down; each reads half its level.
  constexpr float scaleTop = 100.0f;
  constexpr float step = scaleTop / 4.0f;
  float level = scaleTop;
  float label = scaleTop;
  for (int i = 0; i < 8; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%2.1f", label);
    outtextxy(chartX.scaleNumberX, static_cast<int>(level * scale_ + l_.ratingMidY), number);
    level -= step;
    label -= step / 2.0f;
  }
  if (!legendHidden_) drawSpeciesLegend();
  settextjustify(CENTER_TEXT, TOP_TEXT);
}

void ChartScreen::drawCurve(bool redrawOnly) {
  status_.show("Computing and Smoothing Fishing Prediction Curve ...");
  if (!redrawOnly) {
    curve_ = computeActivityCurve(events_, columnTimes_, l_.curveHeight, working_).curve;
    settleWorkingIndicator();
  }
  setcolor(WHITE);
  setwritemode(COPY_PUT);
  moveto(chartX.curveStart, l_.baseline);
  for (int i = 1; i <= lastColumn; ++i) {
    // A peak beyond the top of the scale stops at the axis line instead of running through
    // the headings and the status line.
    int y = std::max(l_.baseline - static_cast<int>(curve_[i]), static_cast<int>(l_.axisLineY));
    // The point itself keeps what was there: where the curve meets a bar or a line it shows.
    unsigned under = getpixel(i, y);
    lineto(i, y);
    putpixel(i, y, static_cast<int>(under));
  }
  status_.showStandingMessage();
}

void ChartScreen::draw(bool redrawOnly) {
  drawFrameAndHeadings(redrawOnly);
  drawFixedLabels();
  SweepDrawing drawing(*this);
  sweepColumns(events_, columnTimes_, nullptr, drawing);
  drawRatingScale();
  drawCurve(redrawOnly);
  if (!redrawOnly) offerBestPeriods();
}

// Beside the chart, for a frontend with room there: the best periods of the two days it names as
// `best` rates each date, on the date's own chart (late at night the next day's end of this
// curve may differ a little), and on the coast their high and low waters. They stay through a
// redraw, which computes nothing.
void ChartScreen::offerBestPeriods() {
  const ChartDays days = rateChartDays(request_.place, request_.date, request_.zone);
  const std::string titles[2] = {dayTitle(days[0].date), dayTitle(days[1].date)};
  const auto tides = [&](TideLines form) {
    return tidePanel(request_.place, request_.date, request_.zone, titles, form);
  };
  pc::offerSidePanel(chartPanelForms(days, tides(TideLines::full), tides(TideLines::compact)));
}

void ChartScreen::redrawWithLegendToggled() {
  legendHidden_ = !legendHidden_;
  cleardevice();
  setwritemode(COPY_PUT);
  draw(true);
}

void ChartStatusLine::show(const char* message) const {
  pc::kbhit();  // lets a Ctrl-Break be noticed
  setwritemode(COPY_PUT);
  bar(chartX.frameInset, layout_->statusTop, maxX_ - chartX.frameInset, layout_->statusBottom);
  setcolor(LIGHTRED);
  outtextxy(maxX_ / 2, layout_->statusTop, message);
}

void ChartStatusLine::showStandingMessage() const { show(standingMessage); }

ChartFigures drawChartPicture(const ChartRequest& request) {
  ChartCarryOver carry;
  ChartScreen chart(request, carry, false);
  chart.draw();
  if (request.hideLegend) chart.redrawWithLegendToggled();
  return chart.figures();
}

namespace chart_detail {

void showChart(const ChartRequest& request, ChartCarryOver& carry, const PrintCommand& print) {
  ChartScreen chart(request, carry, true);
  chart.draw();
  while (chart.runKeyLoop(print) == ChartScreen::LoopEnd::redraw) chart.redrawWithLegendToggled();
}

}  // namespace chart_detail

}  // namespace qb
