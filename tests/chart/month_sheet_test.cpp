#include "chart/month_sheet.h"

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

class MonthSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "EST5EDT", 1);
    installQuietMachine();
    graphics_ = std::make_unique<ChartGraphics>();
  }
  void TearDown() override {
    graphics_.reset();
    pc::installMachine(nullptr);
  }
  static MonthRatings rated(int year, int month) {
    return rateMonth({4416, 7235, 5}, year, month, pc::timeZoneSetting());
  }
  // The texts drawn in a rectangle of the screen, in drawing order.
  static std::vector<std::string> textsIn(int left, int top, int right, int bottom) {
    std::vector<std::string> result;
    for (const pc::GraphicsText& t : frame().texts)
      if (t.left >= left && t.right <= right && t.top >= top && t.bottom <= bottom)
        result.push_back(t.text);
    return result;
  }

 private:
  std::unique_ptr<ChartGraphics> graphics_;
};

// Each day stands in its weekday's column of its week, with its stars, its best period and its
// rating; the month's five best carry their rank.
TEST_F(MonthSheet, EachDayInItsCellWithWhatBestGivesIt) {
  const MonthRatings may = rated(2027, 5);  // the 1st a Saturday: six weeks
  drawMonthSheet(may, "Montpelier");
  const double cellWidth = 635.0 / 7;
  for (const DayRating& day : may.days) {
    SCOPED_TRACE(day.date.day);
    const int cell = may.firstWeekday + day.date.day - 1;
    const int left = 2 + static_cast<int>(cellWidth * (cell % 7));
    const int top = 70 + 46 * (cell / 7);
    const std::vector<std::string> shown =
        textsIn(left, top, left + static_cast<int>(cellWidth) + 1, top + 46);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], std::to_string(day.date.day));
    EXPECT_EQ(shown[1], starsText(day.stars));
    ASSERT_NE(day.best(), nullptr);
    EXPECT_EQ(shown[2], spanText(day, *day.best()));
    char rating[16];
    std::snprintf(rating, sizeof rating, "%.1f", day.best()->rating);
    EXPECT_EQ(shown[3], rating);
    const auto rank = std::find(may.ranked.begin(), may.ranked.end(), day.date.day - 1);
    if (rank == may.ranked.end())
      EXPECT_EQ(shown.size(), 4u);
    else
      EXPECT_EQ(shown.back(), "#" + std::to_string(rank - may.ranked.begin() + 1));
  }
  const std::vector<std::string> ranked = textsIn(0, 350, 639, 479);
  ASSERT_GE(ranked.size(), 8u);
  EXPECT_EQ(ranked[0], "Best days of the month");
  EXPECT_EQ(ranked[1], "1");
  EXPECT_EQ(ranked[2], dayTitle(may.days[may.ranked[0]].date));
}

// The calendar has as many weeks as the month spans: February 2026 fills four exactly, so
// nothing is drawn in the rows of a fifth or sixth.
TEST_F(MonthSheet, AsManyWeeksAsTheMonthSpans) {
  drawMonthSheet(rated(2026, 2), "Montpelier");
  const int lastGridLine = 70 + 4 * 46;
  for (int x = 3; x < 637; ++x) EXPECT_EQ(pixel(x, lastGridLine), pc::bgi::LIGHTCYAN) << x;
  EXPECT_EQ(countColour(frame(), pc::bgi::LIGHTCYAN, 3, lastGridLine + 1, 636, 70 + 6 * 46), 0);
  EXPECT_EQ(textsIn(0, 0, 639, 9),
            (std::vector<std::string>{"Month of Montpelier Predictions { 2026 }"}));
}

}  // namespace
}  // namespace qb
