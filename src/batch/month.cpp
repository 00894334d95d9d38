// quillbrook month: a month of a place at a glance: a calendar whose weeks start on Sunday, as
// the date dialog's, each day with its stars and its best period, and the month's best days
// ranked below; as text, JSON, a PNG sheet or a print job of the sheet.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/dates.h"
#include "batch/private/command.h"
#include "batch/private/decimal_integer.h"
#include "batch/private/line_format.h"
#include "batch/private/peak_tides.h"
#include "batch/private/picture_output.h"
#include "batch/private/place_dates.h"
#include "batch/private/rating_text.h"
#include "chart/day_ratings.h"
#include "chart/month_sheet.h"
#include "common/calendar.h"
#include "common/place.h"
#include "pc/display.h"
#include "pc/dos_time.h"
#include "pc/machine.h"

namespace qb::batch {

namespace {

constexpr std::string_view name = "month";

constexpr std::string_view usageHead =
    "Usage: quillbrook month --place NAME | --at LAT,LON[,ZONE] [--month M]\n"
    "                        [--year YYYY] [--edition E] [--profile FILE]\n"
    "                        [--json | --png FILE|- |\n"
    "                         --printer N (--out FILE|- | --port PORT)]\n"
    "\n"
    "Shows a month of a place at a glance: a calendar, its weeks from Sunday, each\n"
    "day with its stars (0 to 4) and its best period's start and end on the local\n"
    "clock, then the month's five best days, best first (by their best period's\n"
    "rating, the earlier date first between equal ones).\n"
    "\n";

constexpr std::string_view monthHelp =
    "  --month M           the month: YYYY-MM, or MM in the year of --year (default:\n"
    "                      this month)\n"
    "  --year YYYY         the year of an MM month, 1990 to 2100 (default: this\n"
    "                      year)\n";

constexpr std::string_view ownHelp =
    "  --json              the days as JSON: each with its stars and best period\n"
    "  --png FILE|-        the month as a picture, a sheet of 640 by 480, into a PNG\n"
    "                      file, or - for standard output (a file or a pipe, not a\n"
    "                      terminal)\n";

enum class Form { text, json, png, printer };

struct MonthRequest {
  PlaceDateOptions placeDate;
  std::optional<std::string> month;  // --month, as given
  bool json = false;
  std::string png;
  PrinterRequest printer;
};

// "--month" as a date of the month's first day that resolvePlaceDates reads: "YYYY-MM-01" or
// "MM-01"; without --month, today's month (in --year's year when it is given).
std::optional<std::string> firstDayText(const MonthRequest& request, const CivilDate& today,
                                        std::string& error) {
  char text[16];
  if (!request.month) {
    if (request.placeDate.year)
      std::snprintf(text, sizeof text, "%02d-01", today.month);
    else
      std::snprintf(text, sizeof text, "%04d-%02d-01", today.year, today.month);
    return text;
  }
  const std::string& m = *request.month;
  const std::size_t dash = m.find('-');
  const std::string monthPart = dash == std::string::npos ? m : m.substr(dash + 1);
  const std::optional<int> month = parseInteger(monthPart, 2, false);
  const std::optional<int> year =
      dash == std::string::npos ? std::optional<int>(0) : parseInteger(m.substr(0, dash), 4, false);
  if (!month || !year || *month < 1 || *month > 12 || (dash != std::string::npos && dash != 4)) {
    error = "month '" + m + "' is not YYYY-MM or MM";
    return std::nullopt;
  }
  if (dash == std::string::npos)
    std::snprintf(text, sizeof text, "%02d-01", *month);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-01", *year, *month);
  return text;
}

bool printerGiven(const PrinterRequest& printer) {
  return printer.model >= 0 || !printer.out.empty() || !printer.port.empty();
}

Form formOf(const MonthRequest& request) {
  if (request.json) return Form::json;
  if (!request.png.empty()) return Form::png;
  if (printerGiven(request.printer)) return Form::printer;
  return Form::text;
}

// Returns 0 and fills the place and month, -1 once the help is shown, or the exit status of a
// bad command line.
int parseArgs(Args args, const Context& context, MonthRequest& request, Place& place,
              LocalDate& first) {
  const auto fail = [&](const std::string& message) {
    return commandError(context, name, message);
  };
  Options options =
      placeDateOptions(request.placeDate, {"--place", "--at", "--profile", "--year", "--edition"});
  append(options, {{"--month", "--month needs YYYY-MM or MM",
                    [&request](const std::string& value) {
                      request.month = value;
                      return std::string();
                    }},
                   {"--json", "",
                    [&request](const std::string&) {
                      request.json = true;
                      return std::string();
                    }},
                   pngOption(request.png)});
  append(options, printerOptions(request.printer));
  if (const int status = readCommandLine(
          context, name, args, options,
          {usageHead, placeHelp, atHelp, monthHelp, editionHelp, ownHelp, printerHelp}))
    return status;
  if (request.json + !request.png.empty() + printerGiven(request.printer) > 1)
    return fail("give one of --json, --png and --printer");
  std::string problem;
  if (formOf(request) == Form::png) problem = pngProblem(request.png, context);
  if (formOf(request) == Form::printer) problem = printerProblem(request.printer, context);
  if (!problem.empty()) return fail(problem);

  std::string error;
  const std::optional<std::string> day = firstDayText(request, context.calendar.today, error);
  if (!day) return fail(error);
  PlaceDateOptions placeDate = request.placeDate;
  placeDate.date = *day;
  PlaceDates resolved;
  if (!resolvePlaceDates(placeDate, context.calendar, resolved, error)) return fail(error);
  place = resolved.place;
  first = resolved.dates.front();
  return 0;
}

// A day's cell in the calendar's lines: "21 ****" over "04:36-06:24".
constexpr std::size_t cellWidth = 12;

std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// tides: the place's tide at the month's peaks (none inland), as best gives it.
void printText(std::ostream& out, const MonthRatings& month, const Place& place,
               const PeakTides& tides) {
  out << placeLabel(place) << ": " << monthNames[static_cast<std::size_t>(month.month - 1)] << ' '
      << month.year << "\n\n";
  static const char* const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::string line;
  for (const char* d : weekdays) line += padded(d, cellWidth);
  out << line.substr(0, line.find_last_not_of(' ') + 1) << '\n';
  const int cells = month.firstWeekday + static_cast<int>(month.days.size());
  for (int week = 0; week * 7 < cells; ++week) {
    std::string days, spans;
    for (int weekday = 0; weekday < 7; ++weekday) {
      const int i = week * 7 + weekday - month.firstWeekday;
      std::string dayCell, spanCell;
      if (i >= 0 && i < static_cast<int>(month.days.size())) {
        const DayRating& d = month.days[static_cast<std::size_t>(i)];
        char number[8];
        std::snprintf(number, sizeof number, "%2d ", d.date.day);
        dayCell = number + starsText(d.stars);
        spanCell = d.best() ? spanText(d, *d.best()) : "   --:--";
      }
      days += padded(dayCell, cellWidth);
      spans += padded(spanCell, cellWidth);
    }
    for (const std::string* l : {&days, &spans})
      out << l->substr(0, l->find_last_not_of(' ') + 1) << '\n';
  }
  out << "\nBest days\n";
  if (month.ranked.empty()) out << "  none: no time above 50\n";
  for (std::size_t r = 0; r < month.ranked.size(); ++r) {
    const DayRating& d = month.days[month.ranked[r]];
    const BestPeriod& p = *d.best();
    out << r + 1 << ". " << dayTitle(d.date) << "  " << padded(starsText(d.stars), 4) << "  "
        << spanText(d, p) << "  peak " << clockAt(d, p.peak) << "  " << ratingText(p.rating) << "  "
        << reasonsWithTide(d, p, tides) << '\n';
  }
}

void printJson(std::ostream& out, const MonthRatings& month, const Place& place,
               const PeakTides& tides) {
  out << "{\"place\": " << jsonString(placeLabel(place)) << ", \"year\": " << month.year
      << ", \"month\": " << month.month << ",\n \"days\": [";
  const char* sep = "\n";
  for (const DayRating& d : month.days) {
    out << sep << "  {\"date\": \"" << dateText(d.date) << "\", \"stars\": " << d.stars
        << ", \"best\": " << (d.best() ? periodJson(d, *d.best(), tides) : "null") << "}";
    sep = ",\n";
  }
  out << "\n ],\n \"ranked\": [";
  for (std::size_t r = 0; r < month.ranked.size(); ++r)
    out << (r ? ", \"" : "\"") << dateText(month.days[month.ranked[r]].date) << '"';
  out << "]}\n";
}

}  // namespace

int runMonth(Args args, const Context& context) {
  MonthRequest request;
  Place place;
  LocalDate first;
  if (const int status = parseArgs(args, context, request, place, first))
    return status < 0 ? 0 : status;
  const MonthRatings month = rateMonth({place.latitude, place.longitude, place.timeZone},
                                       first.year, first.month, context.zone);
  const PeakTides tides(place, *request.placeDate.edition, month.days.front().chartStart,
                        month.days.back().chartStart + 3 * 86400);
  switch (formOf(request)) {
    case Form::text:
      printText(context.out, month, place, tides);
      return 0;
    case Form::json:
      printJson(context.out, month, place, tides);
      return 0;
    case Form::png:
    case Form::printer:
      break;
  }
  return withGraphics(pc::Adapter::vga, context.zone, context.out, [&] {
    drawMonthSheet(month, displayPlaceName(placeLabel(place)));
    const pc::Display& display = pc::machine().display;
    if (formOf(request) == Form::png)
      return writePng(context, name, display.framebuffer(), display.mode(), request.png);
    return printPicture(context, name, request.printer, display.framebuffer(), display.mode());
  });
}

}  // namespace qb::batch
