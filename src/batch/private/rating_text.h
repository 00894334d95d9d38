#pragma once
// What the commands that report day ratings (best, month) write for an instant, a period and a
// place (dates and instants as the lines write them: line_format.h).
#include <cstdint>
#include <string>

#include "batch/private/peak_tides.h"
#include "chart/day_ratings.h"
#include "common/calendar.h"
#include "common/place.h"

namespace qb::batch {

// A column of a date's chart on the local clock as the lines show it: HH:MM, or decimal hours.
std::string lineClock(const DayRating& day, int column, bool hm);

// The events under a period, and at a coastal place the tide's state at its peak: "sunrise,
// tide rising", "moonset, high tide".
std::string reasonsWithTide(const DayRating& day, const BestPeriod& period, const PeakTides& tides);

// {"start": ISO, "peak": ISO, "end": ISO, "rating": 78.2, "reasons": ["sunrise"]}, and at a
// coastal place "tide": "rising" ("falling", "high", "low") at its peak.
std::string periodJson(const DayRating& day, const BestPeriod& period, const PeakTides& tides);

// The place's name, or for a position without one "44.2667N 72.5833W".
std::string placeLabel(const Place& place);

// A JSON string: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text);

}  // namespace qb::batch
