// quillbrook events: the sun and moon events of a place for one date or a range of dates,
// one line per date (or JSON), as the chart computes them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "batch/private/command.h"
#include "batch/private/dates_command.h"
#include "batch/private/parallel_runs.h"
#include "common/calendar.h"
#include "common/place.h"
#include "pc/dos_time.h"

namespace qb::batch {

namespace {

constexpr DatesCommand command{
    "events",
    "Usage: quillbrook events --place NAME | --at LAT,LON[,ZONE] [--profile FILE]\n"
    "                         --date D | --from D --to D [--year YYYY] [--edition E]\n"
    "                         [--json | [--header] [--times hours|hm]]\n"
    "\n"
    "Prints the sun and moon events of each date, one tab-separated line a date:\n"
    "the date (YYYY-MM-DD), sunrise, sunset, moonrise and moonset on the local\n"
    "clock, the Moon's phase in per cent and its nearness (about 0 at apogee, 1 at\n"
    "perigee). A rise of 0.0 or a set of 24.0 means no such event on that date.\n"
    "\n",
    "  --json              a JSON array of the dates instead of lines\n"
    "  --header            a first line naming the columns\n"
    "  --times hours|hm    clock times in decimal hours (the default) or as HH:MM,\n"
    "                      --:-- for no event\n",
    false};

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
void printRecord(std::ostream& out, const CivilDate& date, const DayRecord& r,
                 const DatesRequest& request, bool first) {
  char line[256];
  if (request.format == DatesFormat::json) {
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
  out << line;
}

// The records of the dates, in their order. A long range is shared out among a few threads:
// each record depends on its date alone, so they are the same records, sooner.
std::vector<DayRecord> recordsOf(const Observer& observer, const std::vector<CivilDate>& dates,
                                 const pc::TimeZoneSetting& zoneRule) {
  std::vector<DayRecord> records(dates.size());
  inParallelRuns(dates.size(), 32, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      records[i] = computeDayRecord(observer, dates[i], zoneRule);
  });
  return records;
}

}  // namespace

int runEvents(Args args, const Context& context) {
  DatesRequest request;
  if (const int status = readDatesRequest(command, args, context, request))
    return status < 0 ? 0 : status;
  const Place& place = request.placeDates.place;
  const Observer observer{place.latitude, place.longitude, place.timeZone};

  const bool json = request.format == DatesFormat::json;
  std::ostream& out = context.out;
  if (json) out << "[\n";
  if (request.lines.header)
    out << "date\tsunRise\tsunSet\tmoonRise\tmoonSet\tillumination\tnearness\n";
  const std::vector<DayRecord> records =
      recordsOf(observer, request.placeDates.dates, context.zone);
  for (std::size_t i = 0; i < records.size(); ++i)
    printRecord(out, request.placeDates.dates[i], records[i], request, i == 0);
  if (json) out << "\n]\n";
  return 0;
}

}  // namespace qb::batch
