#pragma once
// The tides beside the chart: the high and low waters of the two days the chart names, for a
// place within 10 km of a tide station. A place farther from every station (every Vermont
// place is) gets no lines, so the panel stays as it was there.
#include <cstddef>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/place.h"
#include "pc/time_zone.h"

namespace qb {

// The lines' forms: in full, " Sat 04:46 low 0.3 11:30 high 3.3"; compact, within the
// narrowest panel's compactTideColumns unwrapped: the day's name, then its waters two a line,
// "04:46L.3 11:30H3.3", with a legend.
enum class TideLines { full, compact };
inline constexpr std::size_t compactTideColumns = 19;

// dayTitles: the two days' names as the best periods' part of the panel gives them. Times are
// on the place's clock (placeClock of the zone rule) in force at each event, heights in feet
// above MLLW.
std::vector<std::string> tidePanel(const Place& place, const LocalDate& date,
                                   const pc::TimeZoneSetting& zone,
                                   const std::string (&dayTitles)[2],
                                   TideLines form = TideLines::full);

}  // namespace qb
