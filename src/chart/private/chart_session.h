#pragma once
// What the chart's screen and its graphics start-up share inside the chart module.

namespace qb::chart_detail {

// Graphics start-up: registers the linked drivers and fonts, starts graphics with automatic
// detection and hands the screen's measures to the chart. Throws GraphicsFailure.
void startGraphics();
// The way every part of the chart sets a text style: a style the graphics library rejects
// closes graphics and throws GraphicsFailure.
void setChartTextStyle(int font, int direction, int size);
// Closes graphics if they are on (the Ctrl-Break handler may have closed them already).
void closeGraphics();

// Called by startGraphics once the screen is cleared: the screen's measures, th the height of
// "H" in the default font. Shows the legend again.
void beginChart(int maxX, int maxY, int textHeightPx);
// Draws the chart and runs its key loop until the user leaves.
void showChart();
// The chart is gone (left, broken off or unwound): the next entry computes afresh.
void endChart();
// Ctrl-Break: the "Working" indicator counts as hidden again.
void resetWorkingIndicator();
// The "Working" indicator's toggle, installed in the astronomy engine while graphics are on.
void toggleWorkingIndicator();

}  // namespace qb::chart_detail
