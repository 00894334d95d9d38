#pragma once
// A month of a place at a glance, drawn as one sheet on the 640x480 screen in the chart's fonts
// and colours: a calendar whose weeks start on Sunday, as the date dialog's, each day with its
// stars, its best period's start and end and its rating, and the month's best days ranked below.
#include <string>

#include "chart/day_ratings.h"

namespace qb {

// Draws the sheet of the month at the place named (its display name, as the chart's title has
// it) on the cleared screen. Needs graphics on a 640x480 screen.
void drawMonthSheet(const MonthRatings& month, const std::string& placeName);

}  // namespace qb
