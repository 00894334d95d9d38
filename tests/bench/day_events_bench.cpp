// The cost of one computeDayEvents run (four dates, two bodies), of one date's events, of a
// year's events as a run of dates and of one Moon series.
#include <benchmark/benchmark.h>

#include "astro/day_events.h"
#include "astro/private/moon.h"
#include "pc/dos_time.h"

namespace {

// Walks through the year so that every kind of date (and no warm cache) is measured.
template <class Compute>
void overTheYear(benchmark::State& state, Compute compute) {
  const pc::TimeZoneSetting zone = pc::parseTimeZone("EST5EDT");
  int dayOfYear = 0;
  for (auto _ : state) {
    const qb::LocalDate date{1994, dayOfYear / 28 % 12 + 1, dayOfYear % 28 + 1};
    benchmark::DoNotOptimize(compute(qb::Observer{4416, 7235, 5}, date, zone));
    ++dayOfYear;
  }
}

void computeDayEventsRun(benchmark::State& state) {
  overTheYear(state, [](auto&&... a) { return qb::computeDayEvents(a...); });
}
BENCHMARK(computeDayEventsRun);

void computeDayRecordRun(benchmark::State& state) {
  overTheYear(state, [](auto&&... a) { return qb::computeDayRecord(a...); });
}
BENCHMARK(computeDayRecordRun);

// A year's events of every date as a run of dates gives them (what best rates), per date.
void computeDayEventsOfAYear(benchmark::State& state) {
  const pc::TimeZoneSetting zone = pc::parseTimeZone("EST5EDT");
  for (auto _ : state)
    benchmark::DoNotOptimize(qb::computeDayEventsRun({4416, 7235, 5}, {1994, 1, 1}, 365, zone));
  state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(computeDayEventsOfAYear)->Unit(benchmark::kMillisecond);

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
