#pragma once
// Parsing of the option values the batch commands share. Each parser returns the value, or
// nothing with a one-line reason in error (without the command's name). Also the chart's
// options and set-up, shared by the commands that draw the chart.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/app_state.h"  // for DegMin
#include "pc/machine.h"        // for Adapter

namespace qb::batch {

struct MonthDay {
  int month;  // 1..12
  int day;    // 1..the month's length
};

// "MM-DD" (one or two digits each) of a date that exists in year: 02-29 only in leap years.
std::optional<MonthDay> parseMonthDay(const std::string& text, int year, std::string& error);

// Days in a month (1..12) of a year.
int monthLength(int month, int year);

// "YYYY", 1990 to 2100.
std::optional<int> parseYear(const std::string& text, std::string& error);

// "vga", "ega" or "cga".
std::optional<pc::Adapter> parseAdapter(const std::string& text, std::string& error);

struct Position {
  DegMin latitude;            // north-positive
  DegMin longitude;           // west-positive
  std::int16_t timeZone = 5;  // hours west of Greenwich
};

// "LAT,LON[,ZONE]": DegMin integers (4416 is 44 deg 16 min), minutes 0 to 59, latitude at
// most 90 degrees and longitude at most 180 either way (negative: south, east); ZONE whole
// hours west, -8 to 12, 5 when left out. The engine counts a date from 0.4 day before 0h UT,
// which stays on the day before only for zones less than 9.6 hours east, daylight time
// included.
std::optional<Position> parseAt(const std::string& text, std::string& error);

// The options of the commands that draw the chart.
struct ChartOptions {
  std::string place;                       // --place NAME
  std::string date;                        // --date MM-DD, checked by applyChartOptions
  pc::Adapter adapter = pc::Adapter::vga;  // --adapter vga|ega|cga
};

enum class OptionTaken { no, yes, bad };
// Takes args[i] when it is --place, --date, --adapter or --year (which sets predictionYear at
// once), with the value after it, and moves i onto that value. bad: error says why.
OptionTaken takeChartOption(const std::vector<std::string>& args, std::size_t& i,
                            ChartOptions& options, std::string& error);

// Checks that a place and a date were given and sets AppState's place (looked up in the place
// database) and date (in predictionYear, so that --year may come after --date). False with the
// reason in error.
bool applyChartOptions(const ChartOptions& options, std::string& error);

// Draws the chart for AppState as the interactive chart shows it once drawn, with the adapter's
// graphics on a machine nobody looks at, and calls use() while it is on the screen; the
// machine goes afterwards. Returns use()'s exit status, or 1 when graphics fail (the library's
// message then goes to standard output).
int withDrawnChart(pc::Adapter adapter, bool hideLegend, const std::function<int()>& use);

}  // namespace qb::batch
