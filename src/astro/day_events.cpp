#include "astro/day_events.h"

#include "astro/angles.h"
#include "astro/phase.h"
#include "astro/rise_set.h"
#include "common/app_state.h"
#include "pc/dos_time.h"

namespace qb {

namespace {

DayEvents events;
WorkingIndicator workingIndicator = nullptr;

// Degrees of a DegMin value: whole degrees plus (minutes / 100) / 0.6.
double degreesOfDegMin(DegMin value) {
  const int degrees = value / 100;
  const double minutesOver100 = value / 100.0 - degrees;
  return degrees + minutesOver100 / 0.6;
}

}  // namespace

DayEvents& dayEvents() { return events; }

void setWorkingIndicator(WorkingIndicator toggle) { workingIndicator = toggle; }

void callWorkingIndicator() {
  if (workingIndicator != nullptr) workingIndicator();
}

void computeDayEvents(std::int64_t chartStart) {
  using namespace astro;
  const AppState& state = app();
  std::int64_t t = chartStart;
  pc::DosTm tm = pc::localtime(t);
  SearchContext context;
  context.zoneHours = state.timeZone;
  context.eastLongitudeRad = -degreesOfDegMin(state.longitude) * pi / 180.0;
  context.latitudeRad = degreesOfDegMin(state.latitude) * pi / 180.0;
  // 0.4 day before 0h UT of the requested date: for zones above -9.6 hours the search's
  // local date, startOfDay(r - zone / 24), is then the day before, entry 0.
  context.reference = dayNumberFromDate(state.month + 1, state.day, predictionYear()) - 0.4;

  // At most one switch to daylight time and one back per run.
  bool dstOn = false;
  bool dstEnded = false;
  for (DayRecord& record : events) {
    // reference lies at 14:24 UT of the entry's date.
    record.illumination = moonIlluminationPercent(context.reference);
    if (tm.tm_isdst != 0 && !dstOn && !dstEnded) {
      dstOn = true;
      context.zoneHours -= 1.0;
    }
    if (dstOn && tm.tm_isdst == 0 && !dstEnded) {
      dstEnded = true;
      context.zoneHours += 1.0;
    }

    context.body = BodyKind::sun;
    const BodyEvents sun = findBodyEvents(context);
    record.sunRise = sun.rise;
    record.sunSet = sun.set;

    context.body = BodyKind::moon;
    const BodyEvents moon = findBodyEvents(context);
    record.nearness = nearnessFromParallax(moon.lastParallax);
    record.moonRise = moon.rise;
    record.moonSet = moon.set;

    t += 86400;
    tm = pc::localtime(t);
    context.reference += 1.0;
  }
}

}  // namespace qb
