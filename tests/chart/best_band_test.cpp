#include "chart/best_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "pc/graphics/graphics.h"

namespace qb {
namespace {

using namespace qb::testing;

const ChartRequest montpelierMay21{{"Montpelier", 4416, 7235, 5}, {2027, 5, 21}};

class BestBand : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TZ", "EST5EDT", 1); }
  void TearDown() override { pc::installMachine(nullptr); }

  // The texts of the screen, in drawing order.
  static std::vector<std::string> texts() {
    std::vector<std::string> result;
    for (const pc::GraphicsText& t : frame().texts) result.push_back(t.text);
    return result;
  }
};

// Above the band the picture is the chart's to the pixel, on every adapter; the band's own rows
// close the chart's frame.
TEST_F(BestBand, TheChartAboveStaysAsItIs) {
  for (pc::Adapter adapter : {pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::cga}) {
    installQuietMachine(adapter);
    pc::Framebuffer chart;
    {
      ChartGraphics graphics;
      drawChartPicture(montpelierMay21);
      chart = frame();
    }
    installQuietMachine(adapter);
    ChartGraphics graphics;
    const pc::Framebuffer picture = drawChartWithBestBand(montpelierMay21);
    const int band = bestBandHeight(chart.heightPx - 1);
    ASSERT_EQ(picture.widthPx, chart.widthPx);
    ASSERT_EQ(picture.heightPx, chart.heightPx + band);
    EXPECT_TRUE(std::equal(chart.pixels.begin(), chart.pixels.end(), picture.pixels.begin()));
    const int bottom = picture.heightPx - 1;
    const int white = adapter == pc::Adapter::cga ? 1 : pc::bgi::WHITE;
    for (int x = 0; x < picture.widthPx; x += 7) EXPECT_EQ(picture.at(x, bottom), white) << x;
  }
}

// The band lists what `best` lists for the chosen date and the next, in its order.
TEST_F(BestBand, ListsBothDaysAsTheyAreRated) {
  installQuietMachine();
  ChartGraphics graphics;
  drawChartWithBestBand(montpelierMay21);
  const std::vector<DayRating> days =
      rateDays({4416, 7235, 5}, {2027, 5, 21}, 2, pc::timeZoneSetting());
  std::vector<std::string> want;
  for (const DayRating& day : days) {
    want.push_back(dayTitle(day.date) + "  ");
    want.push_back(starsText(day.stars));
    for (const BestPeriod& p : day.periods) {
      char rating[16];
      std::snprintf(rating, sizeof rating, "%.1f", p.rating);
      want.insert(want.end(), {spanText(day, p), rating, reasonsText(p)});
    }
  }
  EXPECT_EQ(texts(), want);
  EXPECT_EQ(want[0], "Fri May 21  ");
  EXPECT_EQ(want[1], "****");
  EXPECT_EQ(want[2], "00:24-02:12");
}

// A day without a period says so; a seventh period gives its row to a count of the rest.
TEST_F(BestBand, EmptyAndCrowdedDays) {
  installQuietMachine();
  ChartGraphics graphics;
  DayRating crowded{{2027, 5, 22}, chartStartFrom(chartMidnight({2027, 5, 22}, {})), {}, 4};
  for (int i = 0; i < 7; ++i) {
    BestPeriod p;
    p.start = 100 + 30 * i;
    p.peak = p.start + 5;
    p.end = p.start + 10;
    p.rating = 60.0;
    p.reasons = {BumpKind::sunrise};
    crowded.periods.push_back(p);
  }
  const ChartDays days = {DayRating{{2027, 5, 21}, 0, {}, 0}, crowded};
  drawBestBand(days);
  const std::vector<std::string> shown = texts();
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[1], "no stars");
  EXPECT_EQ(shown[2], "no time above 50");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "sunrise"), 5);
  EXPECT_EQ(shown.back(), "and 2 more");
}

}  // namespace
}  // namespace qb
