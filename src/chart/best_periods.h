#pragma once
// The best periods of the chart's activity curve: where it stands at or above the middle of the
// rating scale, with the peak of each, its rating and the sweep events that put a bump under it,
// and a rating of each day from its periods.
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "chart/activity_curve.h"

namespace qb {

// The height factor under which the smoothed curve reads directly on the chart's rating scale
// (as the chart's labels put it: rating r at r percent of the curve's height factor).
inline constexpr double ratingHeightFactor = 100.0;
// A period is a run of columns whose rating is at or above this level, the middle of the scale.
inline constexpr double bestPeriodLevel = 50.0;
// The top of the scale ("Best"); a peak beyond it reads as this.
inline constexpr double ratingScaleTop = 100.0;

struct BestPeriod {
  int start = 0;                  // first column at or above the level
  int peak = 0;                   // its highest column (the first of equal ones)
  int end = 0;                    // first column below the level again
  int day = 0;                    // chart day of the peak: 0 the day before the chosen date .. 3
  double rating = 0.0;            // at the peak, on the chart's scale (at most ratingScaleTop),
                                  // to the tenth
  std::vector<BumpKind> reasons;  // the bumps overlapping start .. end - 1, by event column
};

// Every period of the curve, in column order: `ratings` is computeActivityCurve's result with
// ratingHeightFactor.
std::vector<BestPeriod> findBestPeriods(const SmoothedCurve& ratings);

// The periods of four chart days from the day events and the columns' clock: the curve the chart
// draws, read on its rating scale.
std::vector<BestPeriod> bestPeriods(const DayEvents& events, const ColumnTimes& times);

// A day's rating, 0 to 4 stars, from the best period with its peak on that day: 1 at the level
// (50) and one more for each step of the scale's labels (12.5) above it, so 62.5 gives 2, 75
// gives 3, 87.5 and above 4; a day without a period has 0.
int dayStars(const std::vector<BestPeriod>& periods, int day);

// The reasons joined by commas: "sunset, moon overhead".
std::string reasonsText(const BestPeriod& period);

// "moonrise", "moonset", "moon overhead", "moon underfoot", "sunrise", "sunset".
const char* bumpName(BumpKind kind);

}  // namespace qb
