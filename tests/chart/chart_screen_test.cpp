#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "astro/day_events.h"
#include "chart/activity_curve.h"
#include "chart/best_panel.h"
#include "chart/best_periods.h"
#include "chart/chart.h"
#include "chart/chart_time.h"
#include "chart/day_ratings.h"
#include "chart/private/chart_session.h"
#include "chart/private/chart_text.h"
#include "chart_fixture.h"
#include "frontend/headless/headless_host.h"
#include "headless_machine.h"
#include "pc/graphics/graphics.h"
#include "pc/services.h"
#include "screen/mouse_setup.h"

namespace qb {
namespace {

using namespace qb::testing;
using namespace pc::bgi;

// Draws the chart as the key loop finds it and keeps graphics on while the test looks.
class DrawnChart : public ::testing::Test {
 protected:
  void draw(int month, int day, bool hideLegend = false, pc::Adapter adapter = pc::Adapter::vga) {
    ChartRequest request = chooseMontpelier(month, day);
    request.hideLegend = hideLegend;
    draw(request, adapter);
  }
  void draw(const ChartRequest& request, pc::Adapter adapter = pc::Adapter::vga) {
    installQuietMachine(adapter);
    graphics_ = std::make_unique<ChartGraphics>();
    figures_ = drawChartPicture(request);
  }
  void TearDown() override {
    graphics_.reset();
    pc::installMachine(nullptr);
  }
  const ChartLayout& l() { return layoutOf(frame()); }

  ChartFigures figures_;

 private:
  std::unique_ptr<ChartGraphics> graphics_;
};

// Column of a clock time `hours` on chart day d, in standard time from 16:00 of day 0.
double columnAt(int d, double hours) { return 1 + (24.0 * d + hours - 16.0) * 10.0; }

TEST_F(DrawnChart, MidnightSeparatorsAndHourTicksInStandardTime) {
  draw(0, 2);
  for (int column : {81, 321, 561}) {
    for (int y = l().separatorTop; y < l().separatorTop + 4; ++y)
      for (int x = column - 1; x <= column + 1; ++x)
        EXPECT_EQ(pixel(x, y), YELLOW) << x << "," << y;
  }
  for (int k = 5; k < 64; ++k) {  // hours after 16:00, right of the scale's top label
    int column = 1 + 10 * k, hour = (16 + k) % 24;
    bool even = hour % 2 == 0, longTick = hour % 4 == 0 && hour % 12 != 0;
    EXPECT_EQ(pixel(column, l().tickTop) == YELLOW, even)
        << "hour " << hour << " column " << column;
    if (even) {
      EXPECT_EQ(pixel(column, l().longTickBottom - 1) == YELLOW, longTick) << "hour " << hour;
    }
  }
}

TEST_F(DrawnChart, DaylightTimeMovesTheMidnightsAnHourEarlier) {
  draw(6, 1);
  for (int column : {71, 311, 551})
    EXPECT_EQ(pixel(column, l().separatorTop + 1), YELLOW) << column;
  for (int column : {81, 321, 561})
    EXPECT_NE(pixel(column, l().separatorTop + 1), YELLOW) << column;
}

// Each rise and set of the day events starts or ends a run of the bar in its column.
TEST_F(DrawnChart, BarsStartAndEndAtTheDayEventsTimes) {
  draw(0, 2);
  const DayEvents& e = figures_.events;
  auto checkEdges = [&](int row, int colour, double rise, double set, int d, const char* what) {
    auto on = [&](int column) {
      return column >= 1 && column <= 637 && pixel(column, row) == colour;
    };
    if (rise > 0.0) {
      int column = static_cast<int>(std::ceil(columnAt(d, rise)));
      if (column >= 2 && column <= 637) {
        EXPECT_TRUE(on(column) && !on(column - 1))
            << what << " rise of day " << d << " at column " << column;
      }
    }
    if (set < 24.0) {
      int column = static_cast<int>(std::floor(columnAt(d, set)));
      if (column >= 1 && column <= 636) {
        EXPECT_TRUE(on(column) && !on(column + 1))
            << what << " set of day " << d << " at column " << column;
      }
    }
  };
  for (int d = 0; d < 4; ++d) {
    checkEdges(l().moonBarBottom, YELLOW, e[d].moonRise, e[d].moonSet, d, "moon");
    checkEdges(l().sunBarBottom, LIGHTRED, e[d].sunRise, e[d].sunSet, d, "sun");
  }
}

TEST_F(DrawnChart, CurveEndsOnTheBaseline) {
  draw(0, 2);
  const ActivityCurve& curve = figures_.curve;
  for (int k : {0, 1, 638, 639}) EXPECT_EQ(curve[k], 0.0f) << k;
  // Each point of the curve keeps the colour under it; the line into it shows it.
  EXPECT_EQ(pixel(1, l().baseline), WHITE);
  EXPECT_EQ(pixel(637, l().baseline - static_cast<int>(curve[637])), WHITE);
  int lifted = 0;
  for (int i = 2; i < 638; ++i) lifted += curve[i] >= 1.0f;
  EXPECT_GT(lifted, 600);
}

// The best periods read the very curve the chart draws: its height is the rating scaled to the
// chart's height factor, so each period peaks where the drawn curve is highest.
TEST_F(DrawnChart, BestPeriodsReadTheDrawnCurve) {
  for (int month : {3, 9}) {  // the days the clock changes
    for (pc::Adapter adapter : {pc::Adapter::vga, pc::Adapter::ega}) {
      draw(month, month == 3 ? 3 : 30, false, adapter);
      ColumnTimes times{};
      fillColumnTimes(chartStartFrom(chartMidnight({1994, month + 1, month == 3 ? 3 : 30},
                                                   pc::timeZoneSetting())),
                      pc::timeZoneSetting(), times);
      SmoothedCurve ratings = computeActivityCurve(figures_.events, times, ratingHeightFactor);
      const ActivityCurve& drawn = figures_.curve;
      for (int k = 0; k < chartColumns; ++k)
        ASSERT_NEAR(drawn[k], ratings.curve[k] * l().curveHeight / 100.0, 1e-3) << k;
      for (const BestPeriod& p : findBestPeriods(ratings))
        for (int k = p.start; k < p.end; ++k)
          EXPECT_GE(static_cast<int>(drawn[p.peak]), static_cast<int>(drawn[k])) << k;
      TearDown();
    }
  }
}

// Beside the chart, a coastal place's panel ends with its tides, in full, in their compact lines
// after the compact periods, and in full after those and after a period a line, before its
// forms without them; Montpelier's has none.
TEST_F(DrawnChart, TheCoastsPanelEndsWithItsTides) {
  draw({{"Newport", 4129, 7119, 5}, {1994, 5, 21}, false, {}});
  const pc::PanelForms& forms = pc::machine().display.sidePanel();
  ASSERT_EQ(forms.size(), 6u);
  for (std::size_t k = 0; k < forms.size(); ++k) {
    const std::vector<std::string>& aside = forms[k];
    const bool compactTides = k == 1;
    const auto tides = std::find(aside.begin(), aside.end(),
                                 compactTides ? "Tides NEWPORT 2.5km" : "Tides: NEWPORT 2.5 km");
    EXPECT_EQ(tides != aside.end(), k < 4) << k;
    EXPECT_EQ(aside.front(), "Best times (rating)");
    if (k < 4) {
      EXPECT_EQ(aside.back(),
                compactTides ? "not for navigation" : " ft MLLW; NOAA, not for navigation");
    }
  }
  TearDown();
  draw(4, 21);
  EXPECT_EQ(pc::machine().display.sidePanel().size(), 2u);
  for (const std::vector<std::string>& form : pc::machine().display.sidePanel())
    for (const std::string& line : form) EXPECT_EQ(line.find("Tides"), std::string::npos);
}

// The panel gives each of the chart's two dates the periods of its own chart, as `best` does: on
// 8 December 2026 the 8th's chart has a period late at night that the end of the 7th's curve
// lacks.
TEST_F(DrawnChart, ThePanelRatesTheNextDateOnItsOwnChart) {
  draw({{"Montpelier", 4416, 7235, 5}, {2026, 12, 7}, false, {}});
  const DayRating next = rateDays({4416, 7235, 5}, {2026, 12, 8}, 1, {}).front();
  ASSERT_EQ(next.periods.size(), 4u);
  const std::vector<std::string>& panel = pc::machine().display.sidePanel().front();
  const auto heading = std::find(panel.begin(), panel.end(), dayHeading(next));
  ASSERT_NE(heading, panel.end());
  std::vector<std::string> want;
  for (const BestPeriod& p : next.periods) addPeriodLines(want, next, p);
  EXPECT_EQ(std::vector<std::string>(heading + 1, panel.end()), want);
}

TEST_F(DrawnChart, HiddenLegendKeepsTheRatingScale) {
  draw(0, 2);
  const int shownLegend = countColour(frame(), LIGHTCYAN, 0, 0, 639, 479);
  const int shownScale = countColour(frame(), LIGHTGREEN, 0, 0, 60, 479);
  TearDown();
  draw(0, 2, true);
  EXPECT_GT(shownLegend, 0);
  EXPECT_EQ(countColour(frame(), LIGHTCYAN, 0, 0, 639, 479), 0);
  EXPECT_EQ(countColour(frame(), LIGHTGREEN, 0, 0, 60, 479), shownScale);
  EXPECT_EQ(countColour(frame(), LIGHTGREEN, 500, 0, 639, 479), 0);  // no names
}

// A moon window open at 16:00 puts "Rise" at x = -21, centred: it must be clipped at the
// left edge, never wrapped round to the right, in the fonts of every screen.
TEST_F(DrawnChart, TextLeftOfTheScreenIsClipped) {
  for (auto adapter : {pc::Adapter::vga, pc::Adapter::cga}) {
    draw(0, 20, false, adapter);
    ASSERT_EQ(pixel(1, l().moonBarBottom),
              adapter == pc::Adapter::vga ? YELLOW : 1);  // up at 16:00
    const int bottom = frame().heightPx - 1;
    auto lit = [&](int left, int right) {
      return (right - left + 1) * (bottom + 1) - countColour(frame(), 0, left, 0, right, bottom);
    };
    cleardevice();
    setcolor(YELLOW);
    outtextxy(-21, 100, "Rise");  // centre, top and the chart font, as the chart leaves them
    EXPECT_EQ(lit(0, 639), 0);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(-12, 100, "Rise");  // partly on the screen
    EXPECT_GT(lit(0, 20), 0);
    EXPECT_EQ(lit(21, 639), 0);
    TearDown();
  }
}

TEST_F(DrawnChart, LeapDayOfAYearWithoutOneIsDrawnAsTheTwentyEighth) {
  draw(1, 28);
  const std::vector<std::uint8_t> feb28 = frame().pixels;
  TearDown();
  draw(1, 29);
  EXPECT_TRUE(frame().pixels == feb28);
}

TEST_F(DrawnChart, RejectedTextStyleClosesGraphicsAndReportsTheError) {
  draw(0, 2);
  try {
    chart_detail::setChartTextStyle(SANS_SERIF_FONT + 1, HORIZ_DIR, 1);
    ADD_FAILURE() << "no GraphicsFailure";
  } catch (const GraphicsFailure& failure) {
    EXPECT_EQ(failure.message,
              std::string(" Graphics System Error: ") + grapherrormsg(grInvalidFontNum));
  }
  EXPECT_TRUE(pc::isTextMode(pc::machine().display.mode()));
}

// --- The key loop, driven by a key script; 'P' lends a hand to look at the screen.

std::vector<pc::Framebuffer> captured;
bool capture(const ChartStatusLine&) {
  captured.push_back(pc::machine().display.framebuffer());
  return true;
}

class ChartKeys : public ::testing::Test {
 protected:
  // A fresh machine with the mouse set up as the shell does, and Montpelier on the date.
  void install(const char* script, int month = 0, int day = 2) {
    request_ = chooseMontpelier(month, day);
    testing::installHeadlessMachine(script);
    setupMouse(0x55);
    captured.clear();
  }
  void run(const char* script) {
    install(script);
    runChart(request_, carry_, capture);
  }
  void TearDown() override { pc::installMachine(nullptr); }

  ChartRequest request_;
  ChartCarryOver carry_;
};

// The rows of one column between the cursor's ends.
std::vector<int> cursorColumn(const pc::Framebuffer& f, int column) {
  const ChartLayout& l = layoutOf(f);
  std::vector<int> out;
  for (int y = l.axisLineY; y <= l.baseline; ++y) out.push_back(f.at(column, y));
  return out;
}

std::vector<int> xorWhite(std::vector<int> v) {
  for (int& p : v) p ^= WHITE;
  return v;
}

TEST_F(ChartKeys, CursorIsDrawnInXorAndErasedWhenMoved) {
  run("P<Left>P<Right>P<Esc>");
  ASSERT_EQ(captured.size(), 3u);
  const auto &before = captured[0], &atLeft = captured[1], &back = captured[2];
  EXPECT_EQ(cursorColumn(atLeft, 637), xorWhite(cursorColumn(before, 637)));
  EXPECT_EQ(cursorColumn(atLeft, 638),
            cursorColumn(before, 638));  // the hidden start leaves nothing
  EXPECT_GT(countColour(atLeft, WHITE, 639 - 66, 18, 639 - 2, 25), 0);  // "7:36"
  EXPECT_EQ(cursorColumn(back, 637), cursorColumn(before, 637));
  EXPECT_EQ(cursorColumn(back, 638), xorWhite(cursorColumn(before, 638)));
  EXPECT_EQ(countColour(back, WHITE, 639 - 66, 18, 639 - 2, 25), 0);  // no time at the last column
  EXPECT_TRUE(pc::isTextMode(pc::machine().display.mode()));
}

TEST_F(ChartKeys, MouseMovesTheCursorAndCtrlLeftStopsAtEleven) {
  run("P<MouseMove -636 0>P<Ctrl-Left>P<Ctrl-Right><Ctrl-Right>P<Esc>");
  ASSERT_EQ(captured.size(), 4u);
  EXPECT_EQ(cursorColumn(captured[1], 2), xorWhite(cursorColumn(captured[0], 2)));
  EXPECT_TRUE(captured[2].pixels == captured[1].pixels);  // refused at column 2
  EXPECT_EQ(cursorColumn(captured[3], 22), xorWhite(cursorColumn(captured[0], 22)));
  EXPECT_EQ(cursorColumn(captured[3], 2), cursorColumn(captured[0], 2));
}

// The time display's text at the top right, empty when it shows none.
std::string shownTime(const pc::Framebuffer& f) {
  std::string shown;
  for (const pc::GraphicsText& t : f.texts)
    if (t.top == 18 && t.left > 639 - 66 && t.text.find(':') != std::string::npos) shown = t.text;
  return shown;
}

// A pointer puts the cursor on the column under it; relative motion still moves it a column a
// mickey; neither takes it off the chart.
TEST_F(ChartKeys, ThePointerPutsTheCursorOnItsColumnInsideTheChart) {
  run("<MouseAt 40 12>P<MouseAt 0 3>P<MouseAt 79 20>P<MouseMove -30 0>P<MouseMove 9000 0>P"
      "<MouseMove -9000 0>P<Esc>");
  ASSERT_EQ(captured.size(), 6u);
  ColumnTimes times{};
  fillColumnTimes(chartStartFrom(chartMidnight(request_.date, pc::timeZoneSetting())),
                  pc::timeZoneSetting(), times);
  auto timeAt = [&](int column) { return clockText(times[column].hour, times[column].minute); };
  const pc::Framebuffer& first = captured[0];
  EXPECT_EQ(cursorColumn(first, 320), xorWhite(cursorColumn(captured[5], 320)));
  EXPECT_EQ(shownTime(first), timeAt(320));
  EXPECT_EQ(shownTime(captured[1]), timeAt(1));  // the pointer left of the chart: its edge
  EXPECT_EQ(shownTime(captured[2]), timeAt(632));
  EXPECT_EQ(shownTime(captured[3]), timeAt(602));
  EXPECT_EQ(shownTime(captured[4]), "");  // held at the last column, which shows no time
  EXPECT_EQ(cursorColumn(captured[4], 638), xorWhite(cursorColumn(captured[5], 638)));
  EXPECT_EQ(shownTime(captured[5]), timeAt(1));
}

TEST_F(ChartKeys, MouseButtonLeavesTheChart) {
  run("P<MouseLeft>");
  EXPECT_EQ(captured.size(), 1u);
  EXPECT_TRUE(pc::isTextMode(pc::machine().display.mode()));
}

// Between the drawing and the redraw the zone loses its daylight time: a redraw that worked
// out the columns' clock times again would move the midnights an hour later.
TEST_F(ChartKeys, RedrawTogglesTheLegendAndRecomputesNothing) {
  install("PTP<Esc>", 6, 1);
  runChart(request_, carry_, [](const ChartStatusLine& status) {
    pc::machine().timeZone = pc::parseTimeZone("EST5");
    return capture(status);
  });
  ASSERT_EQ(captured.size(), 2u);
  const pc::Framebuffer& f = captured[1];
  const ChartLayout& l = layoutOf(f);
  for (int column : {71, 311, 551}) EXPECT_EQ(f.at(column, l.separatorTop + 1), YELLOW) << column;
  for (int column : {81, 321, 561}) EXPECT_NE(f.at(column, l.separatorTop + 1), YELLOW) << column;
  EXPECT_GT(countColour(captured[0], LIGHTCYAN, 0, 0, 639, 479), 0);
  EXPECT_EQ(countColour(f, LIGHTCYAN, 0, 0, 639, 479), 0);
}

TEST_F(ChartKeys, CtrlBreakClosesGraphicsAndTheNextChartStartsAfresh) {
  install("<Ctrl-Break><Esc>");
  carry_.workingShown = true;
  EXPECT_THROW(runChart(request_, carry_, capture), ChartBreak);
  EXPECT_TRUE(pc::isTextMode(pc::machine().display.mode()));
  EXPECT_FALSE(pc::machine().ctrlBreakHandler);  // the text menus' own handling is back
  EXPECT_FALSE(carry_.workingShown);
  runChart(request_, carry_, capture);
  EXPECT_TRUE(pc::isTextMode(pc::machine().display.mode()));
}

TEST_F(ChartKeys, HangupDuringTheChartStillClosesGraphics) {
  install("");
  EXPECT_THROW(runChart(request_, carry_, capture), pc::ProgramExit);
  EXPECT_TRUE(pc::isTextMode(pc::machine().display.mode()));
}

// Drawn for nobody (a batch picture or print), the chart leaves out the "Working" indicator's
// flicker but must end as the picture on the screen does, on every adapter.
TEST_F(ChartKeys, APictureDrawnUnseenIsTheOneOnTheScreen) {
  for (pc::Adapter adapter : {pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::cga}) {
    for (auto [month, day] : {std::pair{0, 2}, std::pair{6, 1}}) {
      request_ = chooseMontpelier(month, day);
      testing::installHeadlessMachine("P<Esc>", {.adapter = adapter});
      setupMouse(0x55);
      captured.clear();
      runChart(request_, carry_, capture);
      ASSERT_EQ(captured.size(), 1u);
      installQuietMachine(adapter);
      const ChartGraphics graphics;
      drawChartPicture(request_);
      EXPECT_EQ(frame().pixels, captured[0].pixels) << month + 1 << "-" << day;
    }
  }
}

}  // namespace
}  // namespace qb
