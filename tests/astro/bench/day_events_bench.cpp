// The cost of one computeDayEvents run (four dates, two bodies) and of one Moon series.
#include <benchmark/benchmark.h>

#include "astro/day_events.h"
#include "astro/moon.h"
#include "common/app_state.h"
#include "pc/dos_time.h"

namespace {

void computeDayEventsRun(benchmark::State& state) {
  pc::tzsetFrom("EST5EDT");
  qb::AppState& app = qb::app();
  app.latitude = 4416;
  app.longitude = 7235;
  app.timeZone = 5;
  int dayOfYear = 0;
  for (auto _ : state) {
    // Walk through the year so that every kind of date (and no warm cache) is measured.
    app.month = static_cast<std::uint16_t>(dayOfYear / 28 % 12);
    app.day = static_cast<std::uint16_t>(dayOfYear % 28 + 1);
    qb::computeDayEvents(757382400 + dayOfYear % 336 * 86400 + 21 * 3600);
    benchmark::DoNotOptimize(qb::dayEvents());
    ++dayOfYear;
  }
}
BENCHMARK(computeDayEventsRun);

void moonPosition(benchmark::State& state) {
  double t = 34333.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qb::astro::moonPosition(t));
    t += 0.37;
  }
}
BENCHMARK(moonPosition);

}  // namespace

BENCHMARK_MAIN();
