#include "astro/day_events.h"

#include "astro/angles.h"
#include "astro/phase.h"
#include "astro/rise_set.h"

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
  context.latitudeRad = degreesOfDegMin(observer.latitude) * pi / 180.0;
  if (working) context.working = &working;
  return context;
}

// 0.4 day before 0h UT of the date: for zones above -9.6 hours the search's local date,
// startOfDay(reference - zone / 24), is then the day before.
DayNumber referenceBefore(const LocalDate& date) {
  return dayNumberFromDate(date.month, date.day, date.year) - 0.4;
}

// Whether a date's events are in daylight time: the rule's state at 16:00 standard time of
// the date, so that the spring change date counts as daylight time and the autumn one as
// standard time. daysSince1970 is the date's.
bool afternoonIsDaylight(const pc::TimeZoneSetting& zoneRule, std::int64_t daysSince1970) {
  return pc::isDaylightTime(zoneRule, daysSince1970 * 86400 + zoneRule.secondsWest + 16 * 3600);
}

// The events of the date on which `reference` lies at 14:24 UT.
DayRecord recordOf(SearchContext context, const Observer& observer, DayNumber reference,
                   bool daylight) {
  DayRecord record;
  record.illumination = moonIlluminationPercent(reference);
  context.reference = reference;
  context.zoneHours = observer.timeZone;
  if (daylight) context.zoneHours -= 1.0;

  context.body = BodyKind::sun;
  const BodyEvents sun = findBodyEvents(context);
  record.sunRise = sun.rise;
  record.sunSet = sun.set;

  context.body = BodyKind::moon;
  const BodyEvents moon = findBodyEvents(context);
  record.nearness = nearnessFromParallax(moon.lastParallax);
  record.moonRise = moon.rise;
  record.moonSet = moon.set;
  return record;
}

}  // namespace

DayEvents computeDayEvents(const Observer& observer, const LocalDate& date,
                           const pc::TimeZoneSetting& zoneRule, const WorkingIndicator& working) {
  const SearchContext context = placeContext(observer, working);
  const std::int64_t firstDay = pc::daysFromCivil(date.year, date.month, date.day) - 1;
  DayEvents events;
  DayNumber reference = referenceBefore(date);
  for (int i = 0; i < 4; ++i) {  // reference: 14:24 UT of entry i's date
    events[i] =
        recordOf(context, observer, reference, afternoonIsDaylight(zoneRule, firstDay + i));
    reference += 1.0;
  }
  return events;
}

DayRecord computeDayRecord(const Observer& observer, const LocalDate& date,
                           const pc::TimeZoneSetting& zoneRule, const WorkingIndicator& working) {
  // The same reference as entry 1 of a four-date run, added up the same way.
  const DayNumber reference = referenceBefore(date) + 1.0;
  return recordOf(placeContext(observer, working), observer, reference,
                  afternoonIsDaylight(zoneRule, pc::daysFromCivil(date.year, date.month, date.day)));
}

}  // namespace qb
