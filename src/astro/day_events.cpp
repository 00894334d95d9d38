#include "astro/day_events.h"

#include <algorithm>

#include "astro/private/angles.h"
#include "astro/private/phase.h"
#include "astro/private/rise_set.h"

namespace qb {

namespace {

using namespace astro;

// Degrees of a DegMin value: whole degrees plus (minutes / 100) / 0.6.
double degreesOfDegMin(DegMin value) {
  const int degrees = value / 100;
  const double minutesOver100 = value / 100.0 - degrees;
  return degrees + minutesOver100 / 0.6;
}

SearchContext placeContext(const Observer& observer, const WorkingIndicator& working) {
  SearchContext context;
  context.eastLongitudeRad = -degreesOfDegMin(observer.longitude) * pi / 180.0;
  context.latitude = degreesOfDegMin(observer.latitude) * pi / 180.0;
  if (working) context.working = &working;
  return context;
}

// 0.4 day before 0h UT of the date: for zones above -9.6 hours the search's local date,
// startOfDay(reference - zone / 24), is then the day before.
DayNumber referenceBefore(const LocalDate& date) {
  return dayNumberFromDate(date.month, date.day, date.year) - 0.4;
}

int daylightAt(pc::LocalClock& rule, std::int64_t t) { return rule.isDaylightTime(t) ? 1 : 0; }

// Whether the searches of a date run in daylight time: the rule's state at 16:00 standard
// time of the date (the spring change date in daylight time, the autumn one in standard
// time). On the other dates that is the state of the whole date.
int afternoonDaylight(pc::LocalClock& rule, std::int64_t daysSince1970) {
  return daylightAt(rule, daysSince1970 * 86400 + rule.zone().secondsWest + 16 * 3600);
}

// The clock of a date in the observer's zone, seen from the searches' zone (the observer's
// less `afternoon` hours).
DayClock dayClock(pc::LocalClock& rule, std::int64_t daysSince1970, int zone, int afternoon) {
  const std::int64_t midnight = daysSince1970 * 86400 + std::int64_t{zone} * 3600;  // standard
  const int atStart = daylightAt(rule, midnight);
  const int atEnd = daylightAt(rule, midnight + 86400);
  DayClock clock;
  if (atStart == afternoon && atEnd == afternoon) return clock;
  clock.start = -12.0 - atStart + afternoon;
  clock.end = 12.0 - atEnd + afternoon;
  clock.before = atStart - afternoon;
  clock.after = atEnd - afternoon;
  clock.change = clock.end;
  if (atStart != atEnd) {  // the second at which the clock changes
    std::int64_t lo = midnight, hi = midnight + 86400;
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      (daylightAt(rule, mid) == atStart ? lo : hi) = mid;
    }
    const std::int64_t noon = midnight + (12 - afternoon) * 3600;
    clock.change = static_cast<double>(hi - noon) / 3600.0;
  }
  return clock;
}

// The events of the date on which `reference` lies at 14:24 UT.
DayRecord recordOf(SearchContext context, const Observer& observer, DayNumber reference,
                   pc::LocalClock& rule, std::int64_t daysSince1970) {
  DayRecord record;
  const double elongation = moonElongationAt(reference);
  record.illumination = illuminationPercentOf(elongation);
  record.illuminatedFraction = illuminatedFractionOf(elongation);
  const int afternoon = afternoonDaylight(rule, daysSince1970);
  context.reference = reference;
  context.zoneHours = observer.timeZone;
  if (afternoon != 0) context.zoneHours -= 1.0;
  context.clock = dayClock(rule, daysSince1970, observer.timeZone, afternoon);

  context.body = BodyKind::sun;
  const BodyEvents sun = findBodyEvents(context);
  record.sunRise = sun.rise;
  record.sunSet = sun.set;
  record.ahead.sunRise = static_cast<std::int8_t>(sun.riseAhead);
  record.ahead.sunSet = static_cast<std::int8_t>(sun.setAhead);

  context.body = BodyKind::moon;
  const BodyEvents moon = findBodyEvents(context);
  record.nearness = nearnessFromParallax(moon.lastParallax);
  record.moonRise = moon.rise;
  record.moonSet = moon.set;
  record.ahead.moonRise = static_cast<std::int8_t>(moon.riseAhead);
  record.ahead.moonSet = static_cast<std::int8_t>(moon.setAhead);
  return record;
}

}  // namespace

DayEvents computeDayEvents(const Observer& observer, const LocalDate& date,
                           const pc::TimeZoneSetting& zoneRule, const WorkingIndicator& working) {
  const SearchContext context = placeContext(observer, working);
  const std::int64_t firstDay = pc::daysFromCivil(date.year, date.month, date.day) - 1;
  pc::LocalClock rule(zoneRule);  // the rule's changes, worked out once a year
  DayEvents events;
  DayNumber reference = referenceBefore(date);
  for (int i = 0; i < 4; ++i) {  // reference: 14:24 UT of entry i's date
    events[i] = recordOf(context, observer, reference, rule, firstDay + i);
    reference += 1.0;
  }
  return events;
}

std::vector<DayEvents> computeDayEventsRun(const Observer& observer, const LocalDate& first,
                                           int count, const pc::TimeZoneSetting& zoneRule) {
  const SearchContext context = placeContext(observer, {});
  const std::int64_t firstDay = pc::daysFromCivil(first.year, first.month, first.day);
  pc::LocalClock rule(zoneRule);  // the rule's changes, worked out once a year
  // The record of each date from the day before the first to two days after the last, as
  // entry 1 of its own events holds it (computeDayRecord). Day numbers are whole days less a
  // half, so the n-th date's is exact; and a date's reference added up from an earlier one's,
  // as computeDayEvents adds, is the same double (in 1990 to 2100, where the numbers pass
  // 65536 in June 2079, too).
  const DayNumber firstNumber = dayNumberFromDate(first.month, first.day, first.year);
  const std::size_t dates = static_cast<std::size_t>(std::max(count, 0));
  std::vector<DayRecord> records(dates + 3);
  for (std::size_t j = 0; j < records.size(); ++j) {
    const std::int64_t offset = static_cast<std::int64_t>(j) - 1;
    const DayNumber reference = firstNumber + static_cast<double>(offset) - 0.4 + 1.0;
    records[j] = recordOf(context, observer, reference, rule, firstDay + offset);
  }
  std::vector<DayEvents> run(dates);
  for (std::size_t i = 0; i < dates; ++i)
    std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(i), 4, run[i].begin());
  return run;
}

DayRecord computeDayRecord(const Observer& observer, const LocalDate& date,
                           const pc::TimeZoneSetting& zoneRule, const WorkingIndicator& working) {
  // The same reference as entry 1 of a four-date run, added up the same way.
  const DayNumber reference = referenceBefore(date) + 1.0;
  pc::LocalClock rule(zoneRule);
  return recordOf(placeContext(observer, working), observer, reference, rule,
                  pc::daysFromCivil(date.year, date.month, date.day));
}

}  // namespace qb
