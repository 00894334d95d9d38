#include "shell/private/date_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "chart/best_panel.h"
#include "chart/chart_time.h"
#include "chart/day_ratings.h"
#include "frontend/headless/headless_host.h"
#include "headless_machine.h"
#include "pc/dos_time.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "shell/private/prediction_year.h"
#include "state/app_state.h"

namespace qb {
namespace {

class DateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app() = AppState{};
    setPredictionYear(1994);
  }
  void TearDown() override { setPredictionYear(1994); }

  static void start(const char* script, std::int64_t clock = 0) {
    testing::installHeadlessMachine(script, {}, clock);
    setMenuColors(0x70, 0x6E, 0x4E);
    setTextAttr(0x70);
  }

  // Rows 12..19, columns 49..70 of the screen: the calendar.
  static std::string calendarArea() {
    std::istringstream lines(headless::screenText(pc::machine()));
    std::string line, out;
    for (int row = 0; std::getline(lines, line); ++row)
      if (row >= 12 && row <= 19) out += line.substr(49, 22) + "|\n";
    return out;
  }

  static void setDate(int month, int day) {
    app().month = static_cast<std::uint16_t>(month);
    app().day = static_cast<std::uint16_t>(day);
    computeFirstWeekday();
  }

  // Runs the dialog from the given date with the keys of a script; the host keeps its snapshots.
  static headless::HeadlessHost& runDialog(const char* script, int month, int day) {
    auto& host = testing::installHeadlessMachine(script);
    setMenuColors(0x70, 0x6E, 0x4E);
    setDate(month, day);
    setDateDialog();
    return host;
  }
};

TEST_F(DateDialogTest, FirstWeekdaysOf1994InAnyZone) {
  const int expected[12] = {6, 2, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  for (const char* zone : {"EST5EDT", "HST10", "JST-9", "XYZ-14"}) {
    testing::installHeadlessMachine("", {.timeZone = pc::parseTimeZone(zone)});
    for (int month = 0; month < 12; ++month) {
      app().month = static_cast<std::uint16_t>(month);
      computeFirstWeekday();
      EXPECT_EQ(app().firstWeekday, expected[month]) << zone << " month " << month;
    }
  }
}

TEST_F(DateDialogTest, FirstWeekdayFollowsThePredictionYear) {
  setPredictionYear(2000);  // a leap year: 1 March 2000 was a Wednesday
  app().month = 2;
  computeFirstWeekday();
  EXPECT_EQ(app().firstWeekday, 3);
}

TEST_F(DateDialogTest, CalendarLayouts) {
  start("");
  struct Case {
    int month;
    const char* calendar;
  } cases[] = {
      {0,
       "       January        |\n"
       " Su Mo Tu We Th Fr Sa |\n"
       "                    1 |\n"
       "  2  3  4  5  6  7  8 |\n"
       "  9 10 11 12 13 14 15 |\n"
       " 16 17 18 19 20 21 22 |\n"
       " 23 24 25 26 27 28 29 |\n"
       " 30 31                |\n"},
      {1,
       "       February       |\n"
       " Su Mo Tu We Th Fr Sa |\n"
       "        1  2  3  4  5 |\n"
       "  6  7  8  9 10 11 12 |\n"
       " 13 14 15 16 17 18 19 |\n"
       " 20 21 22 23 24 25 26 |\n"
       " 27 28                |\n"
       "                      |\n"},
      {4,
       "         May          |\n"
       " Su Mo Tu We Th Fr Sa |\n"
       "  1  2  3  4  5  6  7 |\n"
       "  8  9 10 11 12 13 14 |\n"
       " 15 16 17 18 19 20 21 |\n"
       " 22 23 24 25 26 27 28 |\n"
       " 29 30 31             |\n"
       "                      |\n"},
      {9,
       "       October        |\n"
       " Su Mo Tu We Th Fr Sa |\n"
       "                    1 |\n"
       "  2  3  4  5  6  7  8 |\n"
       "  9 10 11 12 13 14 15 |\n"
       " 16 17 18 19 20 21 22 |\n"
       " 23 24 25 26 27 28 29 |\n"
       " 30 31                |\n"},
  };
  for (const Case& c : cases) {
    setDate(c.month, 1);
    drawCalendar();
    EXPECT_EQ(calendarArea(), c.calendar) << "month " << c.month;
  }
}

TEST_F(DateDialogTest, CalendarMovesAcrossMonthEnds) {
  using enum CalendarMove;
  start("");
  struct Case {
    int month, day;
    CalendarMove move;
    int wantMonth, wantDay;
  } cases[] = {
      {0, 31, right, 1, 1},     // right on 31 January: 1 February
      {11, 31, down, 11, 31},   // down on 31 December stays
      {11, 31, right, 11, 31},  // right on 31 December stays
      {0, 5, up, 0, 1},         // up on 5 January: 1 January
      {0, 1, left, 0, 1},       // left on 1 January stays
      {2, 25, down, 3, 1},      // down on 25 March: 1 April
      {3, 3, up, 2, 27},        // up on 3 April: 27 March
      {2, 1, left, 1, 28},      // left on 1 March: 28 February
      {5, 10, none, 5, 10},     // no move
      {5, 10, down, 5, 17},
  };
  for (const Case& c : cases) {
    setDate(c.month, c.day);
    drawCalendar();
    moveCalendarDay(c.move);
    const int move = static_cast<int>(c.move);
    EXPECT_EQ(app().month, c.wantMonth) << c.month << "/" << c.day << " move " << move;
    EXPECT_EQ(app().day, c.wantDay) << c.month << "/" << c.day << " move " << move;
  }
}

TEST_F(DateDialogTest, MarkedDayIsYellowOnRed) {
  start("");
  setDate(4, 18);  // Wednesday 18 May 1994: third week row, fourth column
  drawCalendar();
  moveCalendarDay(CalendarMove::none);
  std::istringstream attrs(headless::screenAttrs(pc::machine()));
  std::string row;
  for (int r = 0; r <= 16; ++r) std::getline(attrs, row);
  EXPECT_EQ(row.substr(59 * 2, 4), "4e4e");
  EXPECT_EQ(row.substr(62 * 2, 2), "70");
}

TEST_F(DateDialogTest, DialogGoesStraightToTheDayField) {
  auto& host = runDialog("<Snap field>15<Enter>", 2, 3);
  EXPECT_EQ(app().month, 2);
  EXPECT_EQ(app().day, 15);
  std::string text = host.snapshot("field").text;
  EXPECT_NE(text.find("Enter the beginning day:"), std::string::npos);
  EXPECT_NE(text.find("        March         "), std::string::npos);
  EXPECT_EQ(host.remaining(), 0u);
}

TEST_F(DateDialogTest, EscapeInTheDayFieldGoesToTheMonthMenuAndEscapeThereRestores) {
  // A calendar move across the month's end, Esc to the month menu, Esc again: the date in
  // force when the dialog opened comes back.
  auto& host = runDialog("<Right><Right><Esc><Snap months><Esc>", 0, 30);
  EXPECT_EQ(app().month, 0);
  EXPECT_EQ(app().day, 30);
  std::string months = host.snapshot("months").text;
  EXPECT_NE(months.find("Month ?"), std::string::npos);
  EXPECT_EQ(months.find("Enter the beginning day:"), std::string::npos);
}

TEST_F(DateDialogTest, EscapeInTheDayFieldKeepsCalendarMovesOfThatPass) {
  // Right twice from 30 January gives 1 February; Esc to the month menu; Enter on the
  // highlighted February; Enter again in the day field keeps the day.
  runDialog("<Right><Right><Esc><Enter><Enter>", 0, 30);
  EXPECT_EQ(app().month, 1);
  EXPECT_EQ(app().day, 1);
}

// R in the calendar shows the month's ratings at the place, its best days as rateMonth ranks
// them; Esc gives the calendar back as it was, and the move made before still counts for Enter.
TEST_F(DateDialogTest, TheRatingsKeyShowsTheMonthAndEscGivesTheCalendarBack) {
  AppState& s = app();
  s.placeName = "Montpelier";
  s.latitude = 4416;
  s.longitude = 7235;
  auto& host = runDialog("<Right><Snap calendar>r<Snap ratings>x<Esc><Snap back><Enter>", 4, 20);
  EXPECT_EQ(app().day, 21);
  const headless::HeadlessHost::Snapshot calendar = host.snapshot("calendar");
  EXPECT_EQ(host.snapshot("back").text, calendar.text);
  EXPECT_EQ(host.snapshot("back").attrs, calendar.attrs);

  std::istringstream lines(host.snapshot("ratings").text);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  auto rowWith = [&](const std::string& a, const std::string& b) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
      return r.find(a) != std::string::npos && r.find(b) != std::string::npos;
    });
  };
  EXPECT_TRUE(rowWith("May 1994 at Montpelier", "─"));
  const MonthRatings month = rateMonth({4416, 7235, 5}, 1994, 5, pc::machine().timeZone);
  ASSERT_EQ(month.ranked.size(), 5u);
  for (std::size_t k = 0; k < month.ranked.size(); ++k) {
    const DayRating& day = month.days[month.ranked[k]];
    const std::string title = dayTitle(day.date);
    EXPECT_TRUE(rowWith(std::to_string(k + 1) + ". " + title,
                        clockAt(day, day.best()->start) + "-" + clockAt(day, day.best()->end)))
        << title;
  }
  EXPECT_TRUE(
      rowWith("21 " + std::string(static_cast<std::size_t>(month.days[20].stars), '*'), "20 "));
}

TEST_F(DateDialogTest, ChoosingFebruaryClampsTheDay) {
  auto& host = runDialog("<Esc><Up><Enter><Snap feb><Enter>", 2, 30);
  EXPECT_EQ(app().month, 1);
  EXPECT_EQ(app().day, 28);
  EXPECT_NE(host.snapshot("feb").text.find("28"), std::string::npos);
}

TEST_F(DateDialogTest, OutOfRangeDayIsRefused) {
  auto& host = runDialog("32<Enter><Snap refused>7<Enter>", 3, 10);
  EXPECT_NE(host.snapshot("refused").text.find(" Out of Range, Rekey "), std::string::npos);
  EXPECT_EQ(app().day, 7);
}

TEST_F(DateDialogTest, TodayComesFromTheClockInThePredictionYear) {
  struct Case {
    std::int64_t clock;  // seconds since 1970, UTC
    int month, day;
  } cases[] = {
      {1773576000, 2, 15},   // 15 March 2026, 12:00 UTC
      {1709208000, 1, 28},   // 29 February 2024 12:00 UTC: 1994 has no 29 February
      {1704085200, 0, 1},    // 1 January 2024 05:00 UTC is still 00:00 in New York
      {1704085199, 11, 31},  // one second earlier it is 31 December
  };
  for (const Case& c : cases) {
    testing::installHeadlessMachine("", {}, c.clock);
    setTodayDate();
    EXPECT_EQ(app().month, c.month) << c.clock;
    EXPECT_EQ(app().day, c.day) << c.clock;
  }
}

}  // namespace
}  // namespace qb
