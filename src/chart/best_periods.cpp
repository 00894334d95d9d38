#include "chart/best_periods.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

std::vector<BumpKind> reasonsFor(const std::vector<Bump>& bumps, int start, int end) {
  std::vector<const Bump*> under;
  for (const Bump& b : bumps)
    if (b.first < end && b.last() >= start) under.push_back(&b);
  std::stable_sort(under.begin(), under.end(),
                   [](const Bump* a, const Bump* b) { return a->column < b->column; });
  std::vector<BumpKind> kinds;
  for (const Bump* b : under) kinds.push_back(b->kind);
  return kinds;
}

}  // namespace

std::vector<BestPeriod> findBestPeriods(const SmoothedCurve& ratings) {
  const ActivityCurve& c = ratings.curve;
  std::vector<BestPeriod> periods;
  // The smoothed curve is 0 at columns 1 and 638, so every run starts and ends inside the chart.
  for (int i = 1; i <= lastColumn; ++i) {
    if (c[i] < bestPeriodLevel) continue;
    BestPeriod p;
    p.start = p.peak = i;
    for (; i <= lastColumn && c[i] >= bestPeriodLevel; ++i)
      if (c[i] > c[p.peak]) p.peak = i;
    p.end = i;
    p.day = ratings.days[p.peak];
    // To the tenth that every list shows, so that the stars, the rankings and the ties agree
    // with the ratings as read: 62.5 is two stars, and two shown as 98.4 are equal.
    p.rating = std::round(std::min<double>(c[p.peak], ratingScaleTop) * 10.0) / 10.0;
    p.reasons = reasonsFor(ratings.bumps, p.start, p.end);
    periods.push_back(std::move(p));
  }
  return periods;
}

std::vector<BestPeriod> bestPeriods(const DayEvents& events, const ColumnTimes& times) {
  return findBestPeriods(computeActivityCurve(events, times, ratingHeightFactor));
}

int dayStars(const std::vector<BestPeriod>& periods, int day) {
  double best = -1.0;
  for (const BestPeriod& p : periods)
    if (p.day == day) best = std::max(best, p.rating);
  if (best < bestPeriodLevel) return 0;
  return std::min(4, 1 + static_cast<int>((best - bestPeriodLevel) / 12.5));
}

std::string reasonsText(const BestPeriod& period) {
  std::string text;
  for (BumpKind k : period.reasons) text += (text.empty() ? "" : ", ") + std::string(bumpName(k));
  return text;
}

const char* bumpName(BumpKind kind) {
  switch (kind) {
    case BumpKind::moonrise:
      return "moonrise";
    case BumpKind::moonset:
      return "moonset";
    case BumpKind::moonOverhead:
      return "moon overhead";
    case BumpKind::moonUnderfoot:
      return "moon underfoot";
    case BumpKind::sunrise:
      return "sunrise";
    case BumpKind::sunset:
      return "sunset";
  }
  return "";
}

}  // namespace qb
