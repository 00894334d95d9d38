#include "chart/chart_events.h"

namespace qb {

namespace {

DayEvents events;
void (*workingIndicator)() = nullptr;

}  // namespace

DayEvents& dayEvents() { return events; }

void computeDayEvents() {
  const AppState& state = app();
  events = computeDayEvents({state.latitude, state.longitude, state.timeZone},
                            {predictionYear(), state.month + 1, state.day}, pc::timeZoneSetting(),
                            callWorkingIndicator);
}

void setWorkingIndicator(void (*toggle)()) { workingIndicator = toggle; }

void callWorkingIndicator() {
  if (workingIndicator != nullptr) workingIndicator();
}

}  // namespace qb
