#pragma once
// Parsing of the option values the batch commands share. Each parser returns the value, or
// nothing with a one-line reason in error (without the command's name). Also the command line
// of the commands that report on a place's dates, and the chart's options and set-up, shared
// by the commands that draw the chart.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"       // for ChartRequest
#include "common/app_state.h"  // for DegMin, LocalDate, Place
#include "pc/display.h"
#include "pc/machine.h"  // for Adapter
#include "places/editions/editions.h"

namespace qb::batch {

struct MonthDay {
  int month;  // 1..12
  int day;    // 1..the month's length
};

// A date of the calendar with its year.
using CivilDate = LocalDate;

// "MM-DD" (one or two digits each) of a date that exists in year: 02-29 only in leap years.
std::optional<MonthDay> parseMonthDay(const std::string& text, int year, std::string& error);

// A date as the command line gives it: "MM-DD" in year, "YYYY-MM-DD" (its own year, 1990 to
// 2100) or "today" (today's date by the clock in the time zone in force).
std::optional<CivilDate> parseDate(const std::string& text, int year, std::string& error);

// Whether the date names its own year (YYYY-MM-DD or today).
bool dateHasYear(const std::string& text);

// The day after a date.
CivilDate nextDay(CivilDate date);

// "YYYY", 1990 to 2100.
std::optional<int> parseYear(const std::string& text, std::string& error);

// The year the clock shows at the instant (seconds since 1970, local time of the zone in force),
// held within 1990 to 2100: the prediction year when the command line names none.
int clockYear(std::int64_t seconds);

// "vga", "ega" or "cga".
std::optional<pc::Adapter> parseAdapter(const std::string& text, std::string& error);

struct Position {
  DegMin latitude;            // north-positive
  DegMin longitude;           // west-positive
  std::int16_t timeZone = 5;  // hours west of Greenwich
};

// "LAT,LON[,ZONE]" in one of two forms:
// - the program's own DegMin integers, 4416,7235 (44 deg 16 min north, 72 deg 35 min west):
//   minutes 0 to 59, negative for south and east;
// - decimal degrees as maps write them, 44.2601,-72.5754 (south and west negative) or with
//   letters, 44.2601N,72.5754W; a coordinate with a point or a letter makes the position
//   decimal. Held to the nearest minute of arc, as the program keeps positions.
// ZONE is whole hours west, -8 to 12, 5 when left out. A latitude beyond 89 degrees either way
// is refused (no rise or set is defined near a pole), and so is a longitude more than 30
// degrees from its zone's meridian, which is how a sign written the wrong way shows. The
// engine counts a date from 0.4 day before 0h UT, which stays on the day before only for zones
// less than 9.6 hours east, daylight time included.
std::optional<Position> parseAt(const std::string& text, std::string& error);

// "vt", "nh", "ct" or "ri".
const Edition* parseEdition(const std::string& text, std::string& error);

// The options that choose a place and dates (--place NAME | --at POSITION, --date D | --from D
// --to D, --year YYYY, --edition E: whose places --place names), as given; resolvePlaceDates
// checks them together.
struct PlaceDateOptions {
  const Edition* edition = &editions().front();
  std::string place;  // --place
  std::string at;     // --at
  std::string date, from, to;
  std::optional<int> year;  // --year
};

// Takes args[i] when it is one of those options, with its value, and moves i onto the value.
// bad: error says why.
enum class OptionTaken { no, yes, bad };
OptionTaken takePlaceDateOption(const std::vector<std::string>& args, std::size_t& i,
                                PlaceDateOptions& options, std::string& error);

// A place and its dates, checked.
struct PlaceDates {
  Place place;                   // name empty for a position given with --at
  std::vector<CivilDate> dates;  // one, or the range from first to last, in order
};

// Checks the options together. A date without a year lies in --year's year; without --year, in
// the year of a full date given with the other option, else in predictionYear(). A range of
// full dates may cross the end of a year. False with a one-line reason in error.
bool resolvePlaceDates(const PlaceDateOptions& options, PlaceDates& result, std::string& error);

// The options of the tab-separated lines a command prints: --header (a first line naming the
// columns) and --times hours|hm.
struct LineOptions {
  bool header = false;
  bool clockTimes = false;  // --times hm
};

// Takes args[i] when it is --header or --times, with --times's value, and moves i onto that
// value. bad: error says why.
OptionTaken takeLineOption(const std::vector<std::string>& args, std::size_t& i,
                           LineOptions& options, std::string& error);

// A clock time as the lines show it: decimal hours, or HH:MM to the nearest minute (held
// within the day it is reported on) with "--:--" for the no-event sentinel.
std::string clockTime(double hours, double sentinel, bool hm);

// A command that reports on a place's dates, a line a date or a period (events, best).
struct DatesCommand {
  const char* name;       // in its messages: "events"
  const char* usageHead;  // its usage's Usage lines and what it prints
  const char* ownHelp;    // the help lines of its own options
  bool ics;               // whether it has --ics besides --json
};

enum class DatesFormat { lines, json, ics };

// What such a command is asked for.
struct DatesRequest {
  PlaceDates placeDates;
  LineOptions lines;
  DatesFormat format = DatesFormat::lines;  // --json, --ics
};

// Reads the command's arguments (the place and date options, the lines' options, --json, --ics
// where it has it, --help) and resolves the place and dates. Returns 0 with request filled, -1
// once --help has shown the usage, or 2 after a one-line reason on standard error.
int readDatesRequest(const DatesCommand& command, const std::vector<std::string>& args,
                     DatesRequest& request);

// The options of the commands that draw the chart.
struct ChartOptions {
  PlaceDateOptions placeDate;              // --place NAME, --date D and --year YYYY only
  pc::Adapter adapter = pc::Adapter::vga;  // --adapter vga|ega|cga
};

// Takes args[i] when it is --place, --date, --year, --edition or --adapter, with the value
// after it, and
// moves i onto that value. bad: error says why.
OptionTaken takeChartOption(const std::vector<std::string>& args, std::size_t& i,
                            ChartOptions& options, std::string& error);

// Shows the usage of a command that draws the chart: head (its Usage lines and what it does),
// the help lines of the place, date and adapter options, own's (those of its own options) and
// --help's.
void showChartUsage(const char* head, const char* own);

// Checks that a place and a date were given and returns the chart of the place on the date.
// Nothing, with the reason in error, when they do not make one.
std::optional<ChartRequest> applyChartOptions(const ChartOptions& options, std::string& error);

// Draws the chart as the interactive chart shows it once drawn, with the adapter's graphics on
// a machine nobody looks at, and calls use() with the display while the picture is on it; the
// machine goes afterwards. Returns use()'s exit status, or 1 when graphics fail (the library's
// message then goes to standard output).
int withDrawnChart(const ChartRequest& request, pc::Adapter adapter,
                   const std::function<int(const pc::Display&)>& use);

}  // namespace qb::batch
