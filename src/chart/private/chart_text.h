#pragma once
// The short texts the chart writes: rise and set times, the cursor's clock time and the line
// of moon facts.
#include <string>

#include "astro/day_events.h"

namespace qb {

// A rise or set time as " 7:05" / "16:40": hours padded to two places, minutes rounded, a
// minute of 59.5 or more carried into the hour (so 23.995 reads " 0:00").
std::string fmtTime(double hours);

// A column's clock time as the cursor shows it: "16:00", "7:42".
std::string clockText(int hour, int minute);

// "Moon is FULL and nearest and 99% illuminated   |   Moon is ..." for the chosen date and the
// next day (entries 1 and 2): the lit fraction of the disc in whole percent, each qualified
// by comparing its phase value and nearness with its two neighbours'. The bar is the CP437
// box-drawing character B3h.
std::string moonFactsLine(const DayEvents& events);

}  // namespace qb
