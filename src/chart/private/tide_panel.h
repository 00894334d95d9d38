#pragma once
// The tides beside the chart: the high and low waters of the two days the chart names, for a
// place within 10 km of a tide station. A place farther from every station (every Vermont
// place is) gets no lines, so the panel stays as it was there.
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/place.h"
#include "pc/time_zone.h"

namespace qb {

// dayTitles: the two days' names as the best periods' part of the panel gives them. Times are
// on the place's clock (placeClock of the zone rule) in force at each event, heights in feet
// above MLLW.
std::vector<std::string> tidePanel(const Place& place, const LocalDate& date,
                                   const pc::TimeZoneSetting& zone,
                                   const std::string (&dayTitles)[2]);

}  // namespace qb
