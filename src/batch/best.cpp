// quillbrook best: the best periods of the activity curve the chart draws, for a place and one
// date or a range of dates: one line per period or per date, JSON, or an iCalendar file to
// subscribe to; all of them, the best days ranked, or the days of at least some stars.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "batch/private/command.h"
#include "batch/private/dates_command.h"
#include "batch/private/decimal_integer.h"
#include "batch/private/icalendar.h"
#include "batch/private/parallel_runs.h"
#include "batch/private/peak_tides.h"
#include "batch/private/rating_text.h"
#include "chart/best_periods.h"
#include "chart/day_ratings.h"
#include "pc/dos_time.h"

namespace qb::batch {

namespace {

constexpr DatesCommand command{
    "best",
    "Usage: quillbrook best --place NAME | --at LAT,LON[,ZONE]\n"
    "                       --date D | --from D --to D [--year YYYY] [--edition E]\n"
    "                       [--profile FILE] [--top N] [--min-stars N]\n"
    "                       [--json | --ics [--alarm MINUTES] |\n"
    "                        [--days] [--header] [--times hm|hours]]\n"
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
    "  --alarm MINUTES     with --ics, a reminder that many minutes before each\n"
    "                      period (0 to 1440)\n"
    "  --days              one line a date: its stars and its best period (--:--\n"
    "                      and 0 stars for a date without one)\n"
    "  --top N             the N best dates of the range, best first: by the rating\n"
    "                      of their best period, the earlier date first between\n"
    "                      equal ones\n"
    "  --min-stars N       only the dates of at least N stars (0 to 4)\n"
    "  --header            a first line naming the columns\n"
    "  --times hm|hours    clock times as HH:MM (the default) or in decimal hours\n",
    true};

struct BestRequest {
  DatesRequest dates;
  bool days = false;                // --days
  std::optional<std::size_t> top;   // --top N
  int minStars = 0;                 // --min-stars N
  std::optional<int> alarmMinutes;  // --alarm MINUTES
};

// The command's own options, writing into request.
Options bestOptions(BestRequest& request) {
  return {{"--days", "",
           [&request](const std::string&) {
             request.days = true;
             return std::string();
           }},
          {"--top", "--top needs a number of days",
           [&request](const std::string& value) {
             const std::optional<int> n = parseInteger(value, 6, false);
             if (!n || *n < 1) return "--top '" + value + "' is not a number of days from 1 on";
             request.top = static_cast<std::size_t>(*n);
             return std::string();
           }},
          {"--min-stars", "--min-stars needs a number of stars from 0 to 4",
           [&request](const std::string& value) {
             const std::optional<int> n = parseInteger(value, 1, false);
             if (!n || *n > 4) return "--min-stars '" + value + "' is not a number from 0 to 4";
             request.minStars = *n;
             return std::string();
           }},
          {"--alarm", "--alarm needs minutes from 0 to 1440", [&request](const std::string& value) {
             const std::optional<int> n = parseInteger(value, 4, false);
             if (!n || *n > 1440) return "--alarm '" + value + "' is not minutes from 0 to 1440";
             request.alarmMinutes = *n;
             return std::string();
           }}};
}

// "EDT": the clock's name at a local time; "UTC-6" for a clock without names (a position's own
// zone, or a place seen from a run in another zone).
std::string zoneName(const pc::TimeZoneSetting& zone, const pc::DosTm& tm) {
  std::string name = (tm.tm_isdst > 0 ? zone.daylightName : zone.standardName).data();
  if (!name.empty()) return name;
  const std::int64_t east = -(zone.secondsWest - (tm.tm_isdst > 0 ? 3600 : 0));
  char text[24];
  std::snprintf(text, sizeof text, "UTC%+d", static_cast<int>(east / 3600));
  return east % 3600 == 0 ? text : text + (":" + std::to_string(std::abs(east) % 3600 / 60));
}

// "4416N07235W": the place's part of each event's UID.
std::string positionKey(const Place& place) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d%c%05d%c", std::abs(place.latitude),
                place.latitude < 0 ? 'S' : 'N', std::abs(place.longitude),
                place.longitude < 0 ? 'E' : 'W');
  return text;
}

// What best prints, a date at a time, in the format asked for; the dates of fewer stars than
// --min-stars asks for are left out.
class BestOutput {
 public:
  BestOutput(std::ostream& out, const BestRequest& best, std::int64_t fileTime)
      : out_(out), best_(best), request_(best.dates), fileTime_(fileTime) {}

  void begin() {
    switch (request_.format) {
      case DatesFormat::lines:
        if (request_.lines.header)
          out_ << (best_.days ? "date\tstars\tstart\tpeak\tend\trating\treasons\n"
                              : "date\tstart\tpeak\tend\trating\tstars\treasons\n");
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
    if (d.stars < best_.minStars) return;
    switch (request_.format) {
      case DatesFormat::lines:
        return best_.days ? dayLine(d, tides) : dayLines(d, tides);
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
      const auto at = [&](int column) { return lineClock(d, column, request_.lines.clockTimes); };
      out_ << dateText(d.date) << '\t' << at(p.start) << '\t' << at(p.peak) << '\t' << at(p.end)
           << '\t' << ratingText(p.rating) << '\t' << d.stars << '\t'
           << reasonsWithTide(d, p, tides) << '\n';
    }
  }

  // One line a date, its best period's: a date without one reads 0 stars and --:--.
  void dayLine(const DayRating& d, const PeakTides& tides) {
    out_ << dateText(d.date) << '\t' << d.stars << '\t';
    if (const BestPeriod* p = d.best()) {
      const auto at = [&](int column) { return lineClock(d, column, request_.lines.clockTimes); };
      out_ << at(p->start) << '\t' << at(p->peak) << '\t' << at(p->end) << '\t'
           << ratingText(p->rating) << '\t' << reasonsWithTide(d, *p, tides) << '\n';
    } else {
      out_ << "--:--\t--:--\t--:--\t-\t\n";
    }
  }

  void dayJson(const DayRating& d, const PeakTides& tides) {
    out_ << daySeparator_ << "{\"date\": \"" << dateText(d.date) << "\", \"stars\": " << d.stars
         << ", \"periods\": [";
    const char* sep = "\n";
    for (const BestPeriod& p : d.periods) {
      out_ << sep << "  " << periodJson(d, p, tides);
      sep = ",\n";
    }
    out_ << (d.periods.empty() ? "" : "\n") << "]}";
    daySeparator_ = ",\n";
  }

  void beginCalendar() {
    const Place& place = request_.placeDates.place;
    name_ = placeLabel(place);
    stamp_ = icalUtc(fileTime_);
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

  // Each period an event, its title the day's stars, its time span and its reasons. Its UID is
  // its date, its place among the date's periods and the place's position, whichever dates are
  // chosen, so that a file made again updates the events a calendar holds instead of doubling
  // them.
  void dayEvents(const DayRating& d, const PeakTides& tides) {
    for (std::size_t n = 0; n < d.periods.size(); ++n) {
      const BestPeriod& p = d.periods[n];
      const pc::DosTm start = pc::localtime(d.zone, d.instant(p.start));
      const pc::DosTm peak = pc::localtime(d.zone, d.instant(p.peak));
      const std::string rating = ratingText(p.rating), reasons = reasonsWithTide(d, p, tides);
      const std::string summary = starsText(d.stars) + " " + spanText(d, p) + " " +
                                  zoneName(d.zone, start) + " at " + name_ + ": " + reasons;
      char uid[64];
      std::snprintf(uid, sizeof uid, "%04d%02d%02d-%zu-", d.date.year, d.date.month, d.date.day,
                    n + 1);
      out_ << "BEGIN:VEVENT\r\n"
           << icalLine("UID", uid + uidPlace_) << icalLine("DTSTAMP", stamp_)
           << icalLine("DTSTART", icalUtc(d.instant(p.start)))
           << icalLine("DTEND", icalUtc(d.instant(p.end))) << icalLine("SUMMARY", icalText(summary))
           << icalLine("DESCRIPTION",
                       icalText("Rating " + rating +
                                " on the chart's scale of 12.5 to 100, at its peak " +
                                clockOf(peak, true) + " " + zoneName(d.zone, peak) + ".\n" +
                                "Under it: " + reasons + ".\nThe day: " + std::to_string(d.stars) +
                                " of 4 stars."))
           << icalLine("LOCATION", icalText(name_)) << icalLine("GEO", geo_)
           << icalLine("TRANSP", "TRANSPARENT");
      if (best_.alarmMinutes)
        out_ << "BEGIN:VALARM\r\n"
             << icalLine("ACTION", "DISPLAY") << icalLine("DESCRIPTION", icalText(summary))
             << icalLine("TRIGGER", "-PT" + std::to_string(*best_.alarmMinutes) + "M")
             << "END:VALARM\r\n";
      out_ << "END:VEVENT\r\n";
    }
  }

  std::ostream& out_;
  const BestRequest& best_;
  const DatesRequest& request_;
  const std::int64_t fileTime_;                // the calendar's stamp
  const char* daySeparator_ = "\n";            // JSON's, before the next date
  std::string name_, stamp_, uidPlace_, geo_;  // the calendar's
};

// Returns 0 and fills the request, -1 once the help is shown, or the exit status of a bad
// command line.
int readRequest(Args args, const Context& context, BestRequest& request) {
  request.dates.lines.clockTimes = true;  // HH:MM unless --times hours
  if (const int status =
          readDatesRequest(command, args, context, request.dates, bestOptions(request)))
    return status;
  const DatesFormat format = request.dates.format;
  if (request.days && format != DatesFormat::lines)
    return commandError(context, command.name,
                        "--days is for the tab-separated lines, not --json or --ics");
  if (request.alarmMinutes && format != DatesFormat::ics)
    return commandError(context, command.name, "--alarm is for --ics");
  return 0;
}

}  // namespace

int runBest(Args args, const Context& context) {
  BestRequest best;
  if (const int status = readRequest(args, context, best)) return status < 0 ? 0 : status;
  const DatesRequest& request = best.dates;
  const Place& place = request.placeDates.place;
  const Observer observer{place.latitude, place.longitude, place.timeZone};

  // The dates are rated a block at a time, each block shared out among a few threads, and
  // printed as they come, so that a range of any length takes the memory of one block; --top
  // keeps the best days so far, in date order, and prints them ranked at the end.
  constexpr std::size_t datesPerBlock = 2048;
  const std::vector<CivilDate>& dates = request.placeDates.dates;
  BestOutput output(context.out, best, context.fileTime);
  output.begin();
  std::vector<DayRating> block, kept;
  for (std::size_t first = 0; first < dates.size(); first += datesPerBlock) {
    block.assign(std::min(datesPerBlock, dates.size() - first), {});
    inParallelRuns(block.size(), 64, [&](std::size_t from, std::size_t to) {
      std::vector<DayRating> run =
          rateDays(observer, dates[first + from], static_cast<int>(to - from), context.zone);
      std::move(run.begin(), run.end(), block.begin() + static_cast<std::ptrdiff_t>(from));
    });
    if (best.top) {
      // The best of the days kept and the block's, which follow them: still in date order.
      std::move(block.begin(), block.end(), std::back_inserter(kept));
      std::vector<std::size_t> chosen = rankDays(kept, *best.top);
      std::sort(chosen.begin(), chosen.end());
      std::vector<DayRating> still;
      for (std::size_t i : chosen) still.push_back(std::move(kept[i]));
      kept = std::move(still);
      continue;
    }
    const PeakTides tides(place, *request.edition, block.front().chartStart,
                          block.back().chartStart + 3 * 86400);
    for (const DayRating& day : block) output.day(day, tides);
  }
  for (std::size_t i : best.top ? rankDays(kept, *best.top) : std::vector<std::size_t>{}) {
    const DayRating& day = kept[i];
    output.day(day, PeakTides(place, *request.edition, day.chartStart, day.chartStart + 3 * 86400));
  }
  output.end();
  return 0;
}

}  // namespace qb::batch
