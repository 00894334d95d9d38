// quillbrook best: the best periods of the activity curve the chart draws, for a place and one
// date or a range of dates: one line per period, JSON, or an iCalendar file to subscribe to.
#include <algorithm>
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
#include "batch/private/parallel_runs.h"
#include "batch/private/peak_tides.h"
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

// The events under a period, and at a coastal place the tide's state at its peak: "sunrise,
// tide rising", "moonset, high tide".
std::string reasonsWithTide(const DayRating& d, const BestPeriod& p, const PeakTides& tides) {
  std::string text = reasonsText(p);
  if (const std::optional<std::string> state = tides.stateAt(d.instant(p.peak)))
    text += *state == "high" || *state == "low" ? ", " + *state + " tide" : ", tide " + *state;
  return text;
}

std::string ratingText(double rating) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", rating);
  return text;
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

// What best prints, a date at a time, in the format asked for.
class BestOutput {
 public:
  BestOutput(std::ostream& out, const DatesRequest& request, const pc::TimeZoneSetting& zone)
      : out_(out), request_(request), zone_(zone) {}

  void begin() {
    switch (request_.format) {
      case DatesFormat::lines:
        if (request_.lines.header) out_ << "date\tstart\tpeak\tend\trating\tstars\treasons\n";
        break;
      case DatesFormat::json:
        out_ << "[";
        break;
      case DatesFormat::ics:
        beginCalendar();
        break;
    }
  }

  // tides: the place's tide at the date's peaks (none inland).
  void day(const DayRating& d, const PeakTides& tides) {
    switch (request_.format) {
      case DatesFormat::lines:
        return dayLines(d, tides);
      case DatesFormat::json:
        return dayJson(d, tides);
      case DatesFormat::ics:
        return dayEvents(d, tides);
    }
  }

  void end() {
    switch (request_.format) {
      case DatesFormat::lines:
        break;
      case DatesFormat::json:
        out_ << "\n]\n";
        break;
      case DatesFormat::ics:
        out_ << "END:VCALENDAR\r\n";
        break;
    }
  }

 private:
  void dayLines(const DayRating& d, const PeakTides& tides) {
    for (const BestPeriod& p : d.periods) {
      auto at = [&](int column) {
        return clockOf(pc::localtime(zone_, d.instant(column)), request_.lines.clockTimes);
      };
      out_ << dateText(d.date) << '\t' << at(p.start) << '\t' << at(p.peak) << '\t' << at(p.end)
           << '\t' << ratingText(p.rating) << '\t' << d.stars << '\t'
           << reasonsWithTide(d, p, tides) << '\n';
    }
  }

  void dayJson(const DayRating& d, const PeakTides& tides) {
    out_ << daySeparator_ << "{\"date\": \"" << dateText(d.date) << "\", \"stars\": " << d.stars
         << ", \"periods\": [";
    const char* sep = "\n";
    for (const BestPeriod& p : d.periods) {
      auto at = [&](int column) { return isoLocal(d.instant(column), zone_); };
      out_ << sep << "  {\"start\": \"" << at(p.start) << "\", \"peak\": \"" << at(p.peak)
           << "\", \"end\": \"" << at(p.end) << "\", \"rating\": " << ratingText(p.rating)
           << ", \"reasons\": [";
      for (std::size_t k = 0; k < p.reasons.size(); ++k)
        out_ << (k ? ", " : "") << '"' << bumpName(p.reasons[k]) << '"';
      out_ << "]";
      if (const std::optional<std::string> state = tides.stateAt(d.instant(p.peak)))
        out_ << ", \"tide\": \"" << *state << '"';
      out_ << "}";
      sep = ",\n";
    }
    out_ << (d.periods.empty() ? "" : "\n") << "]}";
    daySeparator_ = ",\n";
  }

  void beginCalendar() {
    const Place& place = request_.placeDates.place;
    name_ = place.name.empty() ? positionText(place) : place.name;
    stamp_ = icalUtc(stampTime());
    uidPlace_ = positionKey(place) + "@quillbrook";
    char geo[48];
    std::snprintf(geo, sizeof geo, "%.6f;%.6f", degMinToDegrees(place.latitude),
                  -degMinToDegrees(place.longitude));  // east-positive, as GEO has it
    geo_ = geo;
    out_ << "BEGIN:VCALENDAR\r\n"
         << icalLine("VERSION", "2.0")
         << icalLine("PRODID", "-//Quillbrook//Fishin' Predictions best times//EN")
         << icalLine("CALSCALE", "GREGORIAN") << icalLine("METHOD", "PUBLISH")
         << icalLine("NAME", icalText("Best times at " + name_))
         << icalLine("X-WR-CALNAME", icalText("Best times at " + name_));
  }

  void dayEvents(const DayRating& d, const PeakTides& tides) {
    for (std::size_t n = 0; n < d.periods.size(); ++n) {
      const BestPeriod& p = d.periods[n];
      const pc::DosTm peak = pc::localtime(zone_, d.instant(p.peak));
      const std::string rating = ratingText(p.rating), reasons = reasonsWithTide(d, p, tides);
      char uid[64];
      std::snprintf(uid, sizeof uid, "%04d%02d%02d-%zu-", d.date.year, d.date.month, d.date.day,
                    n + 1);
      out_ << "BEGIN:VEVENT\r\n"
           << icalLine("UID", uid + uidPlace_) << icalLine("DTSTAMP", stamp_)
           << icalLine("DTSTART", icalUtc(d.instant(p.start)))
           << icalLine("DTEND", icalUtc(d.instant(p.end)))
           << icalLine("SUMMARY", icalText("Best time " + rating + " at " + name_ + ": " + reasons))
           << icalLine(
                  "DESCRIPTION",
                  icalText("Rating " + rating +
                           " on the chart's scale of 12.5 to 100, at its peak " +
                           clockOf(peak, true) + " " +
                           (peak.tm_isdst > 0 ? zone_.daylightName : zone_.standardName).data() +
                           ".\n" + "Under it: " + reasons +
                           ".\nThe day: " + std::to_string(d.stars) + " of 4 stars."))
           << icalLine("LOCATION", icalText(name_)) << icalLine("GEO", geo_)
           << icalLine("TRANSP", "TRANSPARENT") << "END:VEVENT\r\n";
    }
  }

  std::ostream& out_;
  const DatesRequest& request_;
  const pc::TimeZoneSetting& zone_;
  const char* daySeparator_ = "\n";            // JSON's, before the next date
  std::string name_, stamp_, uidPlace_, geo_;  // the calendar's
};

}  // namespace

int runBest(Args args, const Context& context) {
  DatesRequest request;
  if (const int status = readDatesRequest(command, args, context, request))
    return status < 0 ? 0 : status;
  const Place& place = request.placeDates.place;
  const Observer observer{place.latitude, place.longitude, place.timeZone};

  // The dates are rated and printed a block at a time, so that a range of any length takes
  // the memory of one block; each block is shared out among a few threads.
  constexpr std::size_t datesPerBlock = 2048;
  const std::vector<CivilDate>& dates = request.placeDates.dates;
  BestOutput output(context.out, request, context.zone);
  output.begin();
  std::vector<DayRating> block;
  for (std::size_t first = 0; first < dates.size(); first += datesPerBlock) {
    block.assign(std::min(datesPerBlock, dates.size() - first), {});
    inParallelRuns(block.size(), 64, [&](std::size_t from, std::size_t to) {
      std::vector<DayRating> run =
          rateDays(observer, dates[first + from], static_cast<int>(to - from), context.zone);
      std::move(run.begin(), run.end(), block.begin() + static_cast<std::ptrdiff_t>(from));
    });
    const PeakTides tides(place, *request.edition, block.front().chartStart,
                          block.back().chartStart + 3 * 86400);
    for (const DayRating& day : block) output.day(day, tides);
  }
  output.end();
  return 0;
}

}  // namespace qb::batch
