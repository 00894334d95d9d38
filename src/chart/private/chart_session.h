#pragma once
// What the chart's screen and its graphics start-up share inside the chart module.
#include "chart/chart.h"

namespace qb::chart_detail {

// Graphics start-up: registers the linked drivers and fonts, starts graphics with automatic
// detection and clears the screen. Throws GraphicsFailure.
void startGraphics();
// The way every part of the chart sets a text style: a style the graphics library rejects
// closes graphics and throws GraphicsFailure.
void setChartTextStyle(int font, int direction, int size);

// Draws the chart and runs its key loop until the user leaves; graphics are on.
void showChart(const ChartRequest& request, ChartCarryOver& carry, const PrintCommand& print);

}  // namespace qb::chart_detail
