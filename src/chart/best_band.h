#pragma once
// The band below the chart's picture that `chart --best` and `print --best` add: the best
// periods of the two days the chart shows, each day with its stars and each period with its
// rating and reasons, in the chart's fonts and colours. The chart above it stays as it is.
#include "chart/chart.h"
#include "chart/day_ratings.h"
#include "pc/display.h"

namespace qb {

// The band's height in pixel rows under a chart whose last row is maxY: about a fifth of the
// chart's, room for six periods a day.
int bestBandHeight(int maxY);

// Draws the band of the chart's two days (the chosen date and the next) on the cleared screen,
// in its rows 0 to bestBandHeight - 1. Needs graphics.
void drawBestBand(const ChartDays& days);

// The chart's picture as drawChartPicture draws it with the band of its two days below: the
// chart's rows, then the band's, as one picture the screen's width. Needs ChartGraphics; the
// band is left on the screen.
pc::Framebuffer drawChartWithBestBand(const ChartRequest& request);

}  // namespace qb
