// quillbrook events: the sun and moon events of a place for one date or a range of dates,
// one line per date (or JSON), as the chart computes them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "batch/batch.h"
#include "batch/batch_options.h"
#include "common/app_state.h"
#include "pc/dos_time.h"

namespace qb::batch {

namespace {

constexpr const char* usage =
    "Usage: quillbrook events --place NAME | --at LAT,LON[,ZONE]\n"
    "                         --date D | --from D --to D [--year YYYY] [--edition E]\n"
    "                         [--json | [--header] [--times hours|hm]]\n"
    "\n"
    "Prints the sun and moon events of each date, one tab-separated line a date:\n"
    "the date (YYYY-MM-DD), sunrise, sunset, moonrise and moonset on the local\n"
    "clock, the Moon's phase in per cent and its nearness (about 0 at apogee, 1 at\n"
    "perigee). A rise of 0.0 or a set of 24.0 means no such event on that date.\n"
    "\n"
    "  --place NAME        a place of the edition (\"NAME, AREA\" where a name\n"
    "                      repeats)\n"
    "  --at LAT,LON[,ZONE] a position: DegMin integers, west positive (4416,7235),\n"
    "                      or decimal degrees, west negative (44.2667,-72.5833 or\n"
    "                      44.2667N,72.5833W); ZONE in hours west of Greenwich\n"
    "                      (default 5)\n"
    "  --date D            one date: MM-DD, YYYY-MM-DD or today\n"
    "  --from D --to D     a range of dates; full dates may cross the end of a year\n"
    "  --year YYYY         the year of MM-DD dates, 1990 to 2100 (default: the\n"
    "                      year of a full date given with them, else this year)\n"
    "  --edition E         the state whose places --place names: vt (Vermont, the\n"
    "                      default), nh (New Hampshire), ct (Connecticut) or ri\n"
    "                      (Rhode Island)\n"
    "  --json              a JSON array of the dates instead of lines\n"
    "  --header            a first line naming the columns\n"
    "  --times hours|hm    clock times in decimal hours (the default) or as HH:MM,\n"
    "                      --:-- for no event\n"
    "  --help              show this help and exit\n";

int fail(const std::string& message) {
  std::cerr << "quillbrook events: " << message << "\n";
  return 2;
}

struct EventsRequest {
  PlaceDateOptions options;
  bool json = false;
  LineOptions lines;
  bool help = false;
};

// Returns 0 and fills the request, or the exit status of a bad command line.
int parseArgs(const std::vector<std::string>& args, EventsRequest& request) {
  std::string error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const OptionTaken taken = takePlaceDateOption(args, i, request.options, error);
    if (taken == OptionTaken::bad) return fail(error);
    if (taken == OptionTaken::yes) continue;
    const OptionTaken line = takeLineOption(args, i, request.lines, error);
    if (line == OptionTaken::bad) return fail(error);
    if (line == OptionTaken::yes) continue;
    if (a == "--help" || a == "-h") {
      request.help = true;
      return 0;
    } else if (a == "--json") {
      request.json = true;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (request.json && (request.lines.header || request.lines.clockTimes))
    return fail("--header and --times are for the tab-separated lines, not --json");
  return 0;
}

// Writes value as printf's "%0*d": at least width characters, zeros after the sign.
char* padded(char* p, int value, int width) {
  if (value < 0) {
    *p++ = '-';
    --width;
  }
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, std::abs(value)).ptr;
  p = std::fill_n(p, std::max(0, width - static_cast<int>(end - digits)), '0');
  return std::copy(static_cast<const char*>(digits), end, p);
}

// The lines are built with to_chars rather than snprintf, whose parsing and "%.2f" cost
// several times the formatting itself over a year of dates: the same characters.
void printRecord(const CivilDate& date, const DayRecord& r, const EventsRequest& request,
                 bool first) {
  char line[256];
  if (request.json) {
    std::snprintf(line, sizeof line,
                  "%s{\"date\": \"%04d-%02d-%02d\", \"sunRise\": %.4f, \"sunSet\": %.4f, "
                  "\"moonRise\": %.4f, \"moonSet\": %.4f, \"illumination\": %.2f, "
                  "\"illuminatedFraction\": %.4f, \"nearness\": %.3f}",
                  first ? "" : ",\n", date.year, date.month, date.day, r.sunRise, r.sunSet,
                  r.moonRise, r.moonSet, r.illumination, r.illuminatedFraction, r.nearness);
  } else {
    const bool hm = request.lines.clockTimes;
    char* p = line;
    p = padded(p, date.year, 4);
    *p++ = '-';
    p = padded(p, date.month, 2);
    *p++ = '-';
    p = padded(p, date.day, 2);
    for (const std::string& time :
         {clockTime(r.sunRise, 0.0, hm), clockTime(r.sunSet, 24.0, hm),
          clockTime(r.moonRise, 0.0, hm), clockTime(r.moonSet, 24.0, hm)}) {
      *p++ = '\t';
      p = std::copy(time.begin(), time.end(), p);
    }
    *p++ = '\t';
    p = std::to_chars(p, line + sizeof line, double{r.illumination}, std::chars_format::fixed, 2)
            .ptr;
    *p++ = '\t';
    p = std::to_chars(p, line + sizeof line, double{r.nearness}, std::chars_format::fixed, 3).ptr;
    *p++ = '\n';
    *p = '\0';
  }
  std::cout << line;
}

}  // namespace

int runEvents(const std::vector<std::string>& args) {
  EventsRequest request;
  if (const int status = parseArgs(args, request); status != 0) return status;
  if (request.help) {
    std::cout << usage;
    return 0;
  }
  PlaceDates placeDates;
  std::string error;
  if (!resolvePlaceDates(request.options, placeDates, error)) return fail(error);
  const Place& place = placeDates.place;
  const Observer observer{place.latitude, place.longitude, place.timeZone};

  if (request.json) std::cout << "[\n";
  if (request.lines.header)
    std::cout << "date\tsunRise\tsunSet\tmoonRise\tmoonSet\tillumination\tnearness\n";
  bool first = true;
  for (const CivilDate& date : placeDates.dates) {
    const DayRecord record =
        computeDayRecord(observer, {date.year, date.month, date.day}, pc::timeZoneSetting());
    printRecord(date, record, request, first);
    first = false;
  }
  if (request.json) std::cout << "\n]\n";
  return 0;
}

}  // namespace qb::batch
