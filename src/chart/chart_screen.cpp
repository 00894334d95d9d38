// The chart screen: frame and headings, the time axis with the moon and sun bars drawn during
// the column sweep, the rating scale and species legend, the moon facts, the curve, and the
// key loop with its XOR time cursor.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "chart/chart_events.h"
#include "chart/activity_curve.h"
#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_text.h"
#include "chart/chart_time.h"
#include "chart/private/chart_session.h"
#include "chart/species.h"
#include "common/app_state.h"
#include "pc/graphics/graphics.h"
#include "pc/keyboard.h"
#include "pc/services.h"
#include "screen/mouse_setup.h"  // for mouseEventRecord, mouseReadMotion
#include "screen/primitives.h"   // for beep

namespace qb {

using namespace pc::bgi;

namespace {

constexpr const char* standingMessage =
    "Arrows: move cursor   P: print   T: legend on/off   Other keys: exit";

// Screen measures from graphics start-up.
int maxx = 639, maxy = 479, th = 8;
ChartMode mode = ChartMode::lines480;
const ChartLayout* layout = &chartLayout(ChartMode::lines480);
float scale = 0.0f;
float scaleTop = 100.0f;

bool redrawOnly = false;
bool legendHidden = false;
bool workingShown = false;  // kept between charts

PrintCommand printCommand = nullptr;

// What a redraw takes over from the computation, besides the day events and the curve.
std::array<std::string, 4> dayNames;  // entries 1 and 2 name the shown dates; 0 and 3 stay empty
ColumnTimes columnTimes{};

bool lowRes() { return mode == ChartMode::lines200; }

void setChartFont() {
  if (lowRes()) {
    chart_detail::setChartTextStyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(1, 1, 3, 4);
  } else {
    chart_detail::setChartTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  }
}

void text(int x, int y, const std::string& s) { outtextxy(x, y, s.c_str()); }

// The time display at the top right shares its place with the "Working" indicator.
void clearTimeDisplay() { bar(maxx - 66, 18, maxx - 2, 25); }

// The sweep, drawing as it goes: the time axis, the moon and sun bars and their times.
class SweepDrawing final : public SweepObserver {
 public:
  explicit SweepDrawing(const DayEvents& events) : events_(events) {}

  void columnReached(int column, const ColumnTime& time, int day) override {
    if (time.minute != 0 || time.hour % 2 != 0) return;
    const ChartLayout& l = *layout;
    setwritemode(COPY_PUT);
    setcolor(YELLOW);
    switch (time.hour) {
      case 0:
        if (lowRes()) {
          chart_detail::setChartTextStyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
          setusercharsize(2, 1, 3, 4);
        } else {
          chart_detail::setChartTextStyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
        }
        settextjustify(LEFT_TEXT, TOP_TEXT);
        text(column + 35, l.statusBottom, dayNames[day]);
        if (lowRes()) setusercharsize(1, 1, 3, 4);
        if (column > 50) {
          setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
          line(column, l.separatorTop, column, l.baseline);
          setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        }
        settextjustify(CENTER_TEXT, TOP_TEXT);
        setChartFont();
        outtextxy(column, l.longTickBottom, "M");
        shortTick(column);
        break;
      case 12:
        outtextxy(column, l.longTickBottom, "N");
        shortTick(column);
        break;
      case 8:
      case 20:
        outtextxy(column, l.digitY, "8");
        longTick(column);
        break;
      case 4:
      case 16:
        outtextxy(column, l.digitY, "4");
        longTick(column);
        break;
      default:
        shortTick(column);
        break;
    }
    setwritemode(XOR_PUT);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setChartFont();
  }

  void moonUp(int column) override {
    setcolor(YELLOW);
    line(column, layout->moonBarTop, column, layout->moonBarBottom);
  }

  void moonWindowClosed(const MoonWindow& w) override {
    int y = layout->moonTextY;
    setcolor(BLACK);
    setwritemode(COPY_PUT);
    if (w.end > 80) text(w.start + 22, y, fmtTime(events_[w.startDay].moonRise));
    if (w.start < 560) text(w.end - 24, y, fmtTime(events_[w.endDay].moonSet));
    setcolor(YELLOW);
    outtextxy(w.start - 22, y, "Rise");
    outtextxy(w.end + 16, y, "Set");
    setwritemode(XOR_PUT);
  }

  void sunUp(int column) override {
    setcolor(LIGHTRED);
    line(column, layout->sunBarTop, column, layout->sunBarBottom);
  }

  // The first afternoon's sunset comes before the first midnight and gets no labels.
  void sunWindowClosed(const SunWindow& w) override {
    if (w.end <= 80) return;
    int y = layout->sunTextY;
    setcolor(BLACK);
    setwritemode(COPY_PUT);
    text(w.start + 16, y, fmtTime(events_[w.day].sunRise));
    text(w.end - 24, y, fmtTime(events_[w.day].sunSet));
    setcolor(LIGHTRED);
    outtextxy(w.start - 26, y, "Rise");
    outtextxy(w.end + 16, y, "Set");
    setwritemode(XOR_PUT);
  }

 private:
  void shortTick(int column) { line(column, layout->tickTop, column, layout->shortTickBottom); }
  void longTick(int column) { line(column, layout->tickTop, column, layout->longTickBottom); }

  const DayEvents& events_;
};

void drawFrameAndHeadings() {
  const ChartLayout& l = *layout;
  scale = l.scalePercent / 100.0f;
  scaleTop = 100.0f;
  pc::delay(500);

  char title[96];
  std::snprintf(title, sizeof title, "Chart of %s Predictions { %d }",
                displayPlaceName(app().placeName).c_str(), predictionYear());
  setcolor(WHITE);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  setChartFont();
  outtextxy(maxx / 2, 0, title);
  setfillstyle(EMPTY_FILL, BLACK);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  rectangle(0, lowRes() ? 8 : 10, maxx, maxy);

  if (!redrawOnly) {
    clampChartDate();
    std::int64_t midnight = chartMidnight();
    dayNames = {"", chartDayName(midnight, 0), chartDayName(midnight, 1), ""};
    fillColumnTimes(chartStartFrom(midnight), columnTimes);
  }

  chart_detail::setChartTextStyle(TRIPLEX_FONT, HORIZ_DIR, l.titleSize);
  if (lowRes()) setusercharsize(1, 1, 1, 4);
  outtextxy(maxx / 2, lowRes() ? 9 : 16, "Quillbrook's Fishin' Prediction");
  line(1, l.bottomLineY, maxx - 1, l.bottomLineY);
  setChartFont();

  showChartStatus("Performing Astronomy Calculations ...");
  if (!redrawOnly) computeDayEvents();

  setcolor(LIGHTMAGENTA);
  if (lowRes()) setusercharsize(3, 2, 3, 4);
  text(maxx / 2, l.moonLineY, moonFactsLine(dayEvents()));
  if (lowRes()) setusercharsize(1, 1, 3, 4);

  showChartStatus("Calculating Predictions ...");
  setcolor(YELLOW);
  line(1, l.axisLineY, maxx - 1, l.axisLineY);
}

void drawFixedLabels() {
  const ChartLayout& l = *layout;
  setcolor(YELLOW);
  outtextxy(58, l.moonLabelY, "MOON");
  outtextxy(582, l.moonLabelY, "MOON");
  setcolor(LIGHTRED);
  outtextxy(54, l.sunTextY, "SUN");
  outtextxy(586, l.sunTextY, "SUN");
  setwritemode(XOR_PUT);
}

// Each species gets a line across the chart at its seasonal rating and a leader to its name;
// better-ranked species have longer lines.
void drawSpeciesLegend() {
  const ChartLayout& l = *layout;
  int w = textwidth("Largemouth Bass");
  auto ranked = rankSpecies(columnTimes[lastColumn].yearDay + 2);
  for (int r = 0; r < speciesCount; ++r) {
    int y = static_cast<int>(l.ratingMidY + scale * 100.0 + (r * 1.5 + 3.0) * th);
    bar(550, y, 562, static_cast<int>(y + th * 1.5));
    outtextxy(636 - w, y, ranked[r].name);
  }
  setcolor(LIGHTCYAN);
  setwritemode(COPY_PUT);
  for (int r = 0; r < speciesCount; ++r) {
    int v = (ranked[r].level - 50) * 2;
    int y0 = static_cast<int>(v * scale) + l.ratingMidY + (lowRes() ? 5 : 0);
    moveto(80, y0);
    linerel(546 - w - (8 - r) * 10, 0);
    lineto(626 - w, static_cast<int>(l.ratingMidY + scale * 100.0 + (r * 1.5 + 4.0) * th));
  }
  setwritemode(XOR_PUT);
}

void drawRatingScale() {
  const ChartLayout& l = *layout;
  setcolor(LIGHTGREEN);
  setChartFont();
  settextjustify(LEFT_TEXT, TOP_TEXT);
  line(2, l.tickTop, 2, l.tickTop);
  outtextxy(4, l.bestY, "Best");
  float step = scaleTop / 4.0f;
  float label = scaleTop;
  for (int i = 0; i < 8; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%2.1f", label);
    outtextxy(3, static_cast<int>(scaleTop * scale + l.ratingMidY), number);
    scaleTop -= step;
    label -= step / 2.0f;
  }
  if (!legendHidden) drawSpeciesLegend();
  settextjustify(CENTER_TEXT, TOP_TEXT);
}

void drawCurve() {
  const ChartLayout& l = *layout;
  showChartStatus("Computing and Smoothing Fishing Prediction Curve ...");
  ActivityCurve& curve = activityCurve();
  if (!redrawOnly)
    curve = computeActivityCurve(dayEvents(), columnTimes, l.curveHeight, callWorkingIndicator).curve;
  setcolor(WHITE);
  setwritemode(COPY_PUT);
  moveto(1, l.baseline);
  for (int i = 1; i <= lastColumn; ++i) {
    // A peak beyond the top of the scale stops at the axis line instead of running through
    // the headings and the status line.
    int y = std::max(l.baseline - static_cast<int>(curve[i]), static_cast<int>(l.axisLineY));
    // The point itself keeps what was there: where the curve meets a bar or a line it shows.
    unsigned under = getpixel(i, y);
    lineto(i, y);
    putpixel(i, y, static_cast<int>(under));
  }
  showChartStandingMessage();
}

void drawChart() {
  drawFrameAndHeadings();
  drawFixedLabels();
  SweepDrawing drawing(dayEvents());
  sweepColumns(dayEvents(), columnTimes, nullptr, drawing);
  drawRatingScale();
  drawCurve();
}

// 'T': the same chart from the stored events and curve, legend flipped.
void redrawWithLegendToggled() {
  legendHidden = !legendHidden;
  cleardevice();
  redrawOnly = true;
  setwritemode(COPY_PUT);
  drawChart();
}

// The vertical time cursor, drawn in XOR so that drawing it again at a column removes it. It
// starts hidden at the last column.
class TimeCursor {
 public:
  void moveBy(int n) {
    setwritemode(XOR_PUT);
    setcolor(WHITE);
    if (drawn_) drawAt(column_);
    column_ += n;
    drawAt(column_);
    drawn_ = true;
    clearTimeDisplay();
    if (column_ > 0 && column_ < lastColumn) {
      const ColumnTime& t = columnTimes[column_];
      text(maxx - 34, 18, clockText(t.hour, t.minute));
    }
  }
  int column() const { return column_; }

 private:
  void drawAt(int column) { line(column, layout->baseline, column, layout->axisLineY); }

  int column_ = lastColumn;
  bool drawn_ = false;
};

enum class LoopEnd { leave, redraw };

LoopEnd runKeyLoop() {
  TimeCursor cursor;
  setwritemode(XOR_PUT);
  setcolor(WHITE);
  int h = 0, v = 0;
  mouseReadMotion(h, v);  // motion from before the chart does not count
  for (;;) {
    std::uint16_t& event = mouseEventRecord().mouseEvent;
    if (event == pc::mouseev::moved) {
      mouseReadMotion(h, v);
      cursor.moveBy(h);
      event = 0;
    } else if (event != 0) {
      return LoopEnd::leave;  // a button was released
    }
    if (!pc::kbhit()) continue;
    int key = pc::getch();
    if (key == 0) {
      int n = 0, column = cursor.column();
      switch (pc::getch()) {
        case pc::scan::left:
          n = column > 1 ? -1 : 0;
          break;
        case pc::scan::right:
          n = column < lastColumn ? 1 : 0;
          break;
        case pc::scan::ctrlLeft:
          n = column > 11 ? -10 : 0;
          break;
        case pc::scan::ctrlRight:
          n = column < lastColumn - 10 ? 10 : 0;
          break;
        default:
          return LoopEnd::leave;
      }
      if (n != 0) cursor.moveBy(n);
      continue;
    }
    if (key == 'P' || key == 'p') {
      if (!printCommand) {
        beep();
      } else if (!printCommand()) {
        return LoopEnd::leave;
      }
      continue;
    }
    if (key == 'T' || key == 't') return LoopEnd::redraw;
    return LoopEnd::leave;
  }
}

}  // namespace

void setPrintCommand(PrintCommand command) { printCommand = command; }

void showChartStatus(const char* message) {
  pc::kbhit();  // lets a Ctrl-Break be noticed
  setwritemode(COPY_PUT);
  bar(1, layout->statusTop, maxx - 1, layout->statusBottom);
  setcolor(LIGHTRED);
  outtextxy(maxx / 2, layout->statusTop, message);
}

void showChartStandingMessage() { showChartStatus(standingMessage); }

void drawChartPicture(bool hideLegend) {
  drawChart();
  if (hideLegend) redrawWithLegendToggled();
}

namespace chart_detail {

void beginChart(int maxX, int maxY, int textHeightPx) {
  maxx = maxX;
  maxy = maxY;
  th = textHeightPx;
  mode = chartModeFor(maxy);
  layout = &chartLayout(mode);
  legendHidden = false;
}

void showChart() {
  drawChart();
  while (runKeyLoop() == LoopEnd::redraw) redrawWithLegendToggled();
}

void endChart() { redrawOnly = false; }

void resetWorkingIndicator() { workingShown = false; }

void toggleWorkingIndicator() {
  pc::kbhit();  // lets a Ctrl-Break be noticed during long computations
  setcolor(WHITE);
  if (workingShown) {
    clearTimeDisplay();
  } else {
    outtextxy(maxx - 34, 18, "Working");
  }
  workingShown = !workingShown;
}

}  // namespace chart_detail

}  // namespace qb
