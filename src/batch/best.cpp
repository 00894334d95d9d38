// quillbrook best: the best periods of the activity curve the chart draws, for a place and one
// date or a range of dates: one line per period, JSON, or an iCalendar file to subscribe to.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "batch/icalendar.h"
#include "batch/private/command.h"
#include "batch/private/dates_command.h"
#include "chart/best_periods.h"
#include "chart/chart_time.h"
#include "chart/day_ratings.h"
#include "pc/dos_time.h"

namespace qb::batch {

namespace {

constexpr DatesCommand command{
    "best",
    "Usage: quillbrook best --place NAME | --at LAT,LON[,ZONE]\n"
    "                       --date D | --from D --to D [--year YYYY] [--edition E]\n"
    "                       [--json | --ics | [--header] [--times hours|hm]]\n"
    "\n"
    "Prints the best periods of each date: where the chart's activity curve stands\n"
    "at or above 50, the middle of its rating scale. One tab-separated line a\n"
    "period: the date of its peak; its start, peak and end on the local clock; the\n"
    "rating of its peak on the chart's scale (at most 100); the day's stars (1 to\n"
    "4); the events under it.\n"
    "\n",
    "  --json              a JSON array of the dates, each with its stars and\n"
    "                      periods\n"
    "  --ics               an iCalendar file, one event per period (times in UTC)\n"
    "  --header            a first line naming the columns\n"
    "  --times hours|hm    clock times in decimal hours (the default) or as HH:MM\n",
    true};

std::string ratingText(double rating) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", rating);
  return text;
}

void printLines(std::ostream& out, const std::vector<DayRating>& days, const LineOptions& lines,
                const pc::TimeZoneSetting& zone) {
  if (lines.header) out << "date\tstart\tpeak\tend\trating\tstars\treasons\n";
  for (const DayRating& d : days) {
    for (const BestPeriod& p : d.periods) {
      auto at = [&](int column) {
        return clockOf(pc::localtime(zone, d.instant(column)), lines.clockTimes);
      };
      out << dateText(d.date) << '\t' << at(p.start) << '\t' << at(p.peak) << '\t' << at(p.end)
          << '\t' << ratingText(p.rating) << '\t' << d.stars << '\t' << reasonsText(p) << '\n';
    }
  }
}

void printJson(std::ostream& out, const std::vector<DayRating>& days,
               const pc::TimeZoneSetting& zone) {
  out << "[";
  const char* daySep = "\n";
  for (const DayRating& d : days) {
    out << daySep << "{\"date\": \"" << dateText(d.date) << "\", \"stars\": " << d.stars
        << ", \"periods\": [";
    const char* sep = "\n";
    for (const BestPeriod& p : d.periods) {
      auto at = [&](int column) { return isoLocal(d.instant(column), zone); };
      out << sep << "  {\"start\": \"" << at(p.start) << "\", \"peak\": \"" << at(p.peak)
          << "\", \"end\": \"" << at(p.end) << "\", \"rating\": " << ratingText(p.rating)
          << ", \"reasons\": [";
      for (std::size_t k = 0; k < p.reasons.size(); ++k)
        out << (k ? ", " : "") << '"' << bumpName(p.reasons[k]) << '"';
      out << "]}";
      sep = ",\n";
    }
    out << (d.periods.empty() ? "" : "\n") << "]}";
    daySep = ",\n";
  }
  out << "\n]\n";
}

// "44.2667N 72.5833W"
std::string positionText(const Place& place) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4f%c %.4f%c", std::abs(degMinToDegrees(place.latitude)),
                place.latitude < 0 ? 'S' : 'N', std::abs(degMinToDegrees(place.longitude)),
                place.longitude < 0 ? 'E' : 'W');
  return text;
}

// "4416N07235W": the place's part of each event's UID.
std::string positionKey(const Place& place) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d%c%05d%c", std::abs(place.latitude),
                place.latitude < 0 ? 'S' : 'N', std::abs(place.longitude),
                place.longitude < 0 ? 'E' : 'W');
  return text;
}

// The time of the file: SOURCE_DATE_EPOCH when set (reproducible files), else the clock.
std::int64_t stampTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long t = std::strtoll(epoch, &end, 10);
    if (end != epoch && *end == '\0' && t >= 0) return t;
  }
  return std::time(nullptr);
}

void printIcs(std::ostream& out, const std::vector<DayRating>& days, const Place& place,
              const pc::TimeZoneSetting& zone) {
  const std::string name = place.name.empty() ? positionText(place) : place.name;
  const std::string stamp = icalUtc(stampTime());
  std::string text = "BEGIN:VCALENDAR\r\n";
  text += icalLine("VERSION", "2.0");
  text += icalLine("PRODID", "-//Quillbrook//Fishin' Predictions best times//EN");
  text += icalLine("CALSCALE", "GREGORIAN");
  text += icalLine("METHOD", "PUBLISH");
  text += icalLine("NAME", icalText("Best times at " + name));
  text += icalLine("X-WR-CALNAME", icalText("Best times at " + name));
  for (const DayRating& d : days) {
    for (std::size_t n = 0; n < d.periods.size(); ++n) {
      const BestPeriod& p = d.periods[n];
      const pc::DosTm peak = pc::localtime(zone, d.instant(p.peak));
      const std::string rating = ratingText(p.rating), reasons = reasonsText(p);
      char uid[64];
      std::snprintf(uid, sizeof uid, "%04d%02d%02d-%zu-", d.date.year, d.date.month, d.date.day,
                    n + 1);
      text += "BEGIN:VEVENT\r\n";
      text += icalLine("UID", std::string(uid) + positionKey(place) + "@quillbrook");
      text += icalLine("DTSTAMP", stamp);
      text += icalLine("DTSTART", icalUtc(d.instant(p.start)));
      text += icalLine("DTEND", icalUtc(d.instant(p.end)));
      text += icalLine("SUMMARY", icalText("Best time " + rating + " at " + name + ": " + reasons));
      text += icalLine(
          "DESCRIPTION",
          icalText("Rating " + rating + " on the chart's scale of 12.5 to 100, at its peak " +
                   clockOf(peak, true) + " " +
                   (peak.tm_isdst > 0 ? zone.daylightName : zone.standardName).data() + ".\n" +
                   "Under it: " + reasons + ".\nThe day: " + std::to_string(d.stars) +
                   " of 4 stars."));
      text += icalLine("LOCATION", icalText(name));
      char geo[48];
      std::snprintf(geo, sizeof geo, "%.6f;%.6f", degMinToDegrees(place.latitude),
                    -degMinToDegrees(place.longitude));  // east-positive, as GEO has it
      text += icalLine("GEO", geo);
      text += icalLine("TRANSP", "TRANSPARENT");
      text += "END:VEVENT\r\n";
    }
  }
  text += "END:VCALENDAR\r\n";
  out << text;
}

}  // namespace

int runBest(Args args, const Context& context) {
  DatesRequest request;
  if (const int status = readDatesRequest(command, args, context, request))
    return status < 0 ? 0 : status;
  const Place& place = request.placeDates.place;
  const Observer observer{place.latitude, place.longitude, place.timeZone};

  const std::vector<CivilDate>& dates = request.placeDates.dates;
  const std::vector<DayRating> days =
      rateDays(observer, dates.front(), static_cast<int>(dates.size()), context.zone);
  switch (request.format) {
    case DatesFormat::lines:
      printLines(context.out, days, request.lines, context.zone);
      break;
    case DatesFormat::json:
      printJson(context.out, days, context.zone);
      break;
    case DatesFormat::ics:
      printIcs(context.out, days, place, context.zone);
      break;
  }
  return 0;
}

}  // namespace qb::batch
