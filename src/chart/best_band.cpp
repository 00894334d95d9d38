#include "chart/best_band.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_time.h"
#include "chart/private/chart_session.h"
#include "pc/graphics/graphics.h"
#include "pc/machine.h"

namespace qb {

using namespace pc::bgi;

namespace {

// Where the band's texts go on each screen: the day's heading, then a row a period.
struct BandLayout {
  int height;
  int headingY;
  int firstRowY;
  int rowPitch;
  int rowScaleY[2];  // the rows' small font: its height, at 5:4 of its width
};

constexpr BandLayout bandLayouts[3] = {
    {52, 1, 10, 7, {5, 8}},   // 200 lines
    {70, 2, 16, 9, {7, 8}},   // 350 lines
    {96, 3, 22, 12, {9, 8}},  // 480 lines
};

// A day has six periods at most where the sun and the moon each rise, set or cross once; a
// rarer seventh gives its row to a count of the rest.
constexpr int rowsPerDay = 6;

const BandLayout& layoutFor(int maxY) { return bandLayouts[static_cast<int>(chartModeFor(maxY))]; }

void drawText(int x, int y, const std::string& text, int colour) {
  setcolor(colour);
  outtextxy(x, y, text.c_str());
}

void drawDay(const DayRating& day, int left, const BandLayout& l, bool lowRes) {
  // The heading in the day names' font and colour, as the chart names its days.
  if (lowRes) {
    chart_detail::setChartTextStyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(2, 1, 3, 4);
  } else {
    chart_detail::setChartTextStyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
  }
  const std::string title = dayTitle(day.date) + "  ";
  drawText(left, l.headingY, title, YELLOW);
  drawText(left + textwidth(title.c_str()), l.headingY,
           day.stars > 0 ? starsText(day.stars) : "no stars", YELLOW);

  chart_detail::setChartTextStyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  setusercharsize(5, 4, l.rowScaleY[0], l.rowScaleY[1]);
  if (day.periods.empty()) {
    drawText(left, l.firstRowY, "no time above 50", LIGHTRED);
    return;
  }
  // The ratings and the reasons in columns of their own.
  const int ratingX = left + textwidth("00:00-00:00  ");
  const int reasonsX = ratingX + textwidth("100.0  ");
  const std::size_t shown = day.periods.size() > rowsPerDay ? rowsPerDay - 1 : rowsPerDay;
  for (std::size_t i = 0; i < day.periods.size() && i < shown; ++i) {
    const BestPeriod& p = day.periods[i];
    const int y = l.firstRowY + static_cast<int>(i) * l.rowPitch;
    drawText(left, y, spanText(day, p), WHITE);
    drawText(ratingX, y, ratingText(p.rating), LIGHTGREEN);
    drawText(reasonsX, y, reasonsText(p), LIGHTCYAN);
  }
  if (day.periods.size() > shown)
    drawText(left, l.firstRowY + static_cast<int>(shown) * l.rowPitch,
             "and " + std::to_string(day.periods.size() - shown) + " more", LIGHTRED);
}

}  // namespace

int bestBandHeight(int maxY) { return layoutFor(maxY).height; }

void drawBestBand(const ChartDays& days) {
  const int maxx = getmaxx();
  const int maxy = getmaxy();
  const BandLayout& l = layoutFor(maxy);
  // The chart's frame carries on round the band, and its midnight between the two days through
  // it.
  setwritemode(COPY_PUT);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(WHITE);
  line(0, 0, 0, l.height - 1);
  line(maxx, 0, maxx, l.height - 1);
  line(0, l.height - 1, maxx, l.height - 1);
  const int middle = (maxx + 1) / 2;
  setcolor(YELLOW);
  line(middle, 0, middle, l.height - 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  const bool lowRes = chartModeFor(maxy) == ChartMode::lines200;
  drawDay(days[0], chartX.dayNameOffset / 5, l, lowRes);
  drawDay(days[1], middle + chartX.dayNameOffset / 5, l, lowRes);
}

pc::Framebuffer drawChartWithBestBand(const ChartRequest& request) {
  drawChartPicture(request);
  const pc::Framebuffer& screen = pc::machine().display.framebuffer();
  pc::Framebuffer picture;
  picture.widthPx = screen.widthPx;
  picture.pixels = screen.pixels;

  const ChartDays days = rateChartDays(request.place, request.date, request.zone);
  cleardevice();
  drawBestBand(days);
  const int band = bestBandHeight(screen.heightPx - 1);
  picture.heightPx = screen.heightPx + band;
  picture.pixels.insert(picture.pixels.end(), screen.pixels.begin(),
                        screen.pixels.begin() + static_cast<std::ptrdiff_t>(band) * screen.widthPx);
  return picture;
}

}  // namespace qb
