#include "chart/month_sheet.h"

#include <cstdio>
#include <string>
#include <vector>

#include "chart/private/chart_session.h"
#include "common/calendar.h"
#include "pc/graphics/graphics.h"

namespace qb {

using namespace pc::bgi;

namespace {

// Where the sheet's parts go: the heading and title as on the chart, then the calendar of at
// most six weeks, then the ranked days.
constexpr int frameTop = 10;
constexpr int titleY = 14;
constexpr int titleLineY = 52;
constexpr int weekdaysY = 58;
constexpr int gridTop = 70;
constexpr int gridLeft = 2;
constexpr int gridRight = 637;
constexpr int weekHeight = 46;
constexpr int maxWeeks = 6;
constexpr int rankedHeadingY = gridTop + maxWeeks * weekHeight + 8;
constexpr int rankedFirstY = rankedHeadingY + 16;
constexpr int rankedPitch = 12;
constexpr int footerY = 462;

const char* const weekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

int columnLeft(int weekday) { return gridLeft + (gridRight - gridLeft) * weekday / 7; }

void text(int x, int y, const std::string& s, int colour) {
  setcolor(colour);
  outtextxy(x, y, s.c_str());
}

// The font of the cells' periods and ratings: the band's, the small font a little enlarged.
void cellFont() {
  chart_detail::setChartTextStyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  setusercharsize(5, 4, 9, 8);
}

void drawHeadings(const MonthRatings& month, const std::string& placeName) {
  char heading[96];
  std::snprintf(heading, sizeof heading, "Month of %s Predictions { %d }", placeName.c_str(),
                month.year);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  chart_detail::setChartTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  text(getmaxx() / 2, 0, heading, WHITE);
  setcolor(WHITE);
  rectangle(0, frameTop, getmaxx(), getmaxy());
  chart_detail::setChartTextStyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  const std::string title = std::string(monthNames[static_cast<std::size_t>(month.month - 1)]) +
                            " " + std::to_string(month.year);
  text(getmaxx() / 2, titleY, title, WHITE);
  line(1, titleLineY, getmaxx() - 1, titleLineY);
  chart_detail::setChartTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  for (int d = 0; d < 7; ++d)
    text((columnLeft(d) + columnLeft(d + 1)) / 2, weekdaysY, weekdayNames[d], YELLOW);
}

void drawGrid(int weeks) {
  setcolor(LIGHTCYAN);
  const int bottom = gridTop + weeks * weekHeight;
  for (int w = 0; w <= weeks; ++w)
    line(gridLeft, gridTop + w * weekHeight, gridRight, gridTop + w * weekHeight);
  for (int d = 0; d <= 7; ++d) line(columnLeft(d), gridTop, columnLeft(d), bottom);
}

void drawDay(const DayRating& day, int rank, int left, int right, int top) {
  settextjustify(LEFT_TEXT, TOP_TEXT);
  chart_detail::setChartTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  text(left + 4, top + 4, std::to_string(day.date.day), WHITE);
  settextjustify(RIGHT_TEXT, TOP_TEXT);
  text(right - 3, top + 4, starsText(day.stars), YELLOW);
  const BestPeriod* best = day.best();
  const int middle = (left + right) / 2;
  settextjustify(CENTER_TEXT, TOP_TEXT);
  cellFont();
  text(middle, top + 17, best ? spanText(day, *best) : "--:--", WHITE);
  if (!best) return;
  settextjustify(LEFT_TEXT, TOP_TEXT);
  text(left + 4, top + 31, ratingText(best->rating), LIGHTGREEN);
  if (rank > 0) {
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    text(right - 3, top + 31, "#" + std::to_string(rank), LIGHTRED);
  }
}

void drawRanked(const MonthRatings& month) {
  settextjustify(LEFT_TEXT, TOP_TEXT);
  chart_detail::setChartTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  text(12, rankedHeadingY, "Best days of the month", LIGHTRED);
  if (month.ranked.empty()) text(12, rankedFirstY, "no time above 50", LIGHTRED);
  int y = rankedFirstY;
  for (std::size_t r = 0; r < month.ranked.size(); ++r, y += rankedPitch) {
    const DayRating& day = month.days[month.ranked[r]];
    const BestPeriod& best = *day.best();
    text(12, y, std::to_string(r + 1), WHITE);
    text(36, y, dayTitle(day.date), YELLOW);
    text(132, y, starsText(day.stars), YELLOW);
    text(180, y, spanText(day, best), WHITE);
    text(284, y, "peak " + clockAt(day, best.peak), WHITE);
    text(380, y, ratingText(best.rating), LIGHTGREEN);
    text(436, y, reasonsText(best), LIGHTCYAN);
  }
  text(12, footerY, "A day: its stars, its best period (50 and up) and rating; local clock",
       LIGHTMAGENTA);
}

}  // namespace

void drawMonthSheet(const MonthRatings& month, const std::string& placeName) {
  setwritemode(COPY_PUT);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  drawHeadings(month, placeName);
  const int cells = month.firstWeekday + static_cast<int>(month.days.size());
  drawGrid((cells + 6) / 7);
  std::vector<int> rankOf(month.days.size(), 0);
  for (std::size_t r = 0; r < month.ranked.size(); ++r)
    rankOf[month.ranked[r]] = static_cast<int>(r) + 1;
  for (std::size_t i = 0; i < month.days.size(); ++i) {
    const int cell = month.firstWeekday + static_cast<int>(i);
    const int top = gridTop + cell / 7 * weekHeight;
    drawDay(month.days[i], rankOf[i], columnLeft(cell % 7), columnLeft(cell % 7 + 1), top);
  }
  drawRanked(month);
}

}  // namespace qb
