// The cost of one computeDayEvents run (four dates, two bodies), of one date's events and of one
// Moon series.
#include <benchmark/benchmark.h>

#include "astro/day_events.h"
#include "astro/moon.h"
#include "pc/dos_time.h"

namespace {

void computeDayEventsRun(benchmark::State& state) {
  const pc::TimeZoneSetting zone = pc::parseTimeZone("EST5EDT");
  int dayOfYear = 0;
  for (auto _ : state) {
    // Walk through the year so that every kind of date (and no warm cache) is measured.
    const qb::LocalDate date{1994, dayOfYear / 28 % 12 + 1, dayOfYear % 28 + 1};
    benchmark::DoNotOptimize(qb::computeDayEvents({4416, 7235, 5}, date, zone));
    ++dayOfYear;
  }
}
BENCHMARK(computeDayEventsRun);

void computeDayRecordRun(benchmark::State& state) {
  const pc::TimeZoneSetting zone = pc::parseTimeZone("EST5EDT");
  int dayOfYear = 0;
  for (auto _ : state) {
    const qb::LocalDate date{1994, dayOfYear / 28 % 12 + 1, dayOfYear % 28 + 1};
    benchmark::DoNotOptimize(qb::computeDayRecord({4416, 7235, 5}, date, zone));
    ++dayOfYear;
  }
}
BENCHMARK(computeDayRecordRun);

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
