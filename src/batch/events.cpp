// quillbrook events: the sun and moon events of a place for one date or a range of dates,
// one line per date (or JSON), as the chart would compute them.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "batch/batch.h"
#include "batch/batch_options.h"
#include "chart/chart_time.h"  // for the chart's own start time
#include "common/app_state.h"
#include "places/place_lookup.h"

namespace qb::batch {

namespace {

int fail(const std::string& message) {
  std::cerr << "quillbrook events: " << message << "\n";
  return 2;
}

struct EventsRequest {
  std::string placeName;
  std::optional<Position> at;
  std::optional<MonthDay> from, to;
  bool json = false;
};

// Returns 0 and fills the request, or the exit status of a bad command line.
int parseArgs(const std::vector<std::string>& args, EventsRequest& request) {
  std::string date, from, to, error;
  bool placeGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--json") {
      request.json = true;
    } else if (a == "--place" || a == "--at" || a == "--date" || a == "--from" || a == "--to" ||
               a == "--year") {
      if (!hasValue) return fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--place") {
        request.placeName = v;
        placeGiven = true;
      } else if (a == "--at") {
        request.at = parseAt(v, error);
        if (!request.at) return fail(error);
      } else if (a == "--date") {
        date = v;
      } else if (a == "--from") {
        from = v;
      } else if (a == "--to") {
        to = v;
      } else {
        const std::optional<int> year = parseYear(v, error);
        if (!year) return fail(error);
        setPredictionYear(*year);
      }
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (placeGiven == request.at.has_value()) {
    return fail("give either --place NAME or --at LAT,LON[,ZONE]");
  }
  if (!date.empty() && (!from.empty() || !to.empty())) {
    return fail("give --date or --from and --to, not both");
  }
  if (date.empty() && (from.empty() || to.empty())) {
    return fail("give --date MM-DD or --from MM-DD --to MM-DD");
  }
  // Dates are checked once the year is known, whatever the order of the options.
  const int year = predictionYear();
  request.from = parseMonthDay(date.empty() ? from : date, year, error);
  if (!request.from) return fail(error);
  request.to = parseMonthDay(date.empty() ? to : date, year, error);
  if (!request.to) return fail(error);
  if (request.to->month * 100 + request.to->day < request.from->month * 100 + request.from->day) {
    return fail("the range " + from + " to " + to + " runs backwards");
  }
  return 0;
}

void printRecord(int month, int day, const DayRecord& r, bool json, bool first) {
  char line[200];
  if (json) {
    std::snprintf(line, sizeof line,
                  "%s{\"date\": \"%04d-%02d-%02d\", \"sunRise\": %.4f, \"sunSet\": %.4f, "
                  "\"moonRise\": %.4f, \"moonSet\": %.4f, \"illumination\": %.2f, "
                  "\"nearness\": %.3f}",
                  first ? "" : ",\n", predictionYear(), month, day, r.sunRise, r.sunSet, r.moonRise,
                  r.moonSet, r.illumination, r.nearness);
  } else {
    std::snprintf(line, sizeof line, "%04d-%02d-%02d\t%.4f\t%.4f\t%.4f\t%.4f\t%.2f\t%.3f\n",
                  predictionYear(), month, day, r.sunRise, r.sunSet, r.moonRise, r.moonSet,
                  r.illumination, r.nearness);
  }
  std::cout << line;
}

}  // namespace

int runEvents(const std::vector<std::string>& args) {
  EventsRequest request;
  if (const int status = parseArgs(args, request); status != 0) return status;

  AppState& state = app();
  if (request.at) {
    state.placeName = "";
    state.latitude = request.at->latitude;
    state.longitude = request.at->longitude;
    state.timeZone = request.at->timeZone;
  } else {
    const PlaceLookup found = lookupPlace(request.placeName);
    if (!found.found) return fail(found.error);
    state.placeName = found.place.name;
    state.latitude = found.place.latitude;
    state.longitude = found.place.longitude;
    state.timeZone = found.place.timeZone;
    state.regionIndex = static_cast<std::int16_t>(found.regionIndex);
    state.areaIndex = static_cast<std::int16_t>(found.areaIndex);
    state.placeIndex = static_cast<std::int16_t>(found.placeIndex);
  }

  if (request.json) std::cout << "[\n";
  bool first = true;
  for (int month = request.from->month; month <= request.to->month; ++month) {
    const int firstDay = month == request.from->month ? request.from->day : 1;
    const int lastDay =
        month == request.to->month ? request.to->day : monthLength(month, predictionYear());
    for (int day = firstDay; day <= lastDay; ++day) {
      state.month = static_cast<std::uint16_t>(month - 1);
      state.day = static_cast<std::uint16_t>(day);
      computeDayEvents(chartStartFrom(chartMidnight()));
      printRecord(month, day, dayEvents()[1], request.json, first);
      first = false;
    }
  }
  if (request.json) std::cout << "\n]\n";
  return 0;
}

}  // namespace qb::batch
