#include "batch/batch_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <vector>

#include "chart/chart.h"
#include "pc/dos_time.h"
#include "pc/null_host.h"
#include "places/place_lookup.h"

namespace qb::batch {

namespace {

// An optionally signed decimal integer of at most maxDigits digits, nothing else.
std::optional<int> parseInteger(const std::string& text, std::size_t maxDigits, bool allowSign) {
  std::size_t start = 0;
  if (allowSign && !text.empty() && (text[0] == '-' || text[0] == '+')) start = 1;
  const std::size_t digits = text.size() - start;
  if (digits == 0 || digits > maxDigits) return std::nullopt;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  return std::atoi(text.c_str());
}

std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A coordinate in degrees, positive north or west.
struct Coordinate {
  double degrees;
  std::string shown;  // as the user wrote it, for messages
};

std::optional<Coordinate> parseDegMin(const std::string& text, const char* what,
                                      std::string& error) {
  const std::optional<int> value = parseInteger(text, 5, true);
  if (!value) {
    error = std::string(what) + " '" + text + "' is not a DegMin integer such as 4416";
    return std::nullopt;
  }
  const int magnitude = std::abs(*value);
  if (magnitude % 100 > 59) {
    error = std::string(what) + " " + text + " has " + std::to_string(magnitude % 100) +
            " minutes; minutes run from 0 to 59";
    return std::nullopt;
  }
  return Coordinate{(*value < 0 ? -1 : 1) * degMinToDegrees(static_cast<DegMin>(magnitude)), text};
}

// Decimal degrees, optionally signed ("-72.5754") or followed by one of the two letters of the
// axis ("72.5754W"); positive is `positive`'s side, negative the other's.
std::optional<Coordinate> parseDecimal(const std::string& text, const char* what,
                                       char positiveLetter, char negativeLetter, bool westPositive,
                                       std::string& error) {
  std::string number = text;
  double sign = 1;
  const char last = number.empty() ? '\0' : static_cast<char>(std::toupper(number.back()));
  const bool lettered = last == positiveLetter || last == negativeLetter;
  if (lettered) {
    number.pop_back();
    if (last == negativeLetter) sign = -1;
  } else if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    if (number[0] == '-') sign = -1;
    number.erase(0, 1);
  }
  const std::size_t point = number.find('.');
  const std::string whole = number.substr(0, point);
  const std::string fraction = point == std::string::npos ? "0" : number.substr(point + 1);
  const auto digitsOnly = [](const std::string& part) {
    return !part.empty() && part.size() <= 10 &&
           part.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digitsOnly(whole) || !digitsOnly(fraction)) {
    error = std::string(what) + " '" + text + "' is not decimal degrees such as " +
            (positiveLetter == 'N' ? "44.2601 or 44.2601N" : "-72.5754 or 72.5754W");
    return std::nullopt;
  }
  // Letters and signs both say north and east positive on maps; the program counts west.
  const double degrees = sign * std::strtod(number.c_str(), nullptr);
  return Coordinate{westPositive ? -degrees : degrees, text};
}

// The help lines of the options the commands share, in the order their usages list them.
constexpr const char* placeHelp =
    "  --place NAME        a place of the edition (\"NAME, AREA\" where a name\n"
    "                      repeats)\n";
constexpr const char* datesHelp =
    "  --at LAT,LON[,ZONE] a position: DegMin integers, west positive (4416,7235),\n"
    "                      or decimal degrees, west negative (44.2667,-72.5833 or\n"
    "                      44.2667N,72.5833W); ZONE in hours west of Greenwich\n"
    "                      (default 5)\n"
    "  --date D            one date: MM-DD, YYYY-MM-DD or today\n"
    "  --from D --to D     a range of dates; full dates may cross the end of a year\n"
    "  --year YYYY         the year of MM-DD dates, 1990 to 2100 (default: the\n"
    "                      year of a full date given with them, else this year)\n";
constexpr const char* editionHelp =
    "  --edition E         the state whose places --place names: vt (Vermont, the\n"
    "                      default), nh (New Hampshire), ct (Connecticut) or ri\n"
    "                      (Rhode Island)\n";

constexpr const char* chartDateHelp =
    "  --date D            one date: MM-DD, YYYY-MM-DD or today\n"
    "  --year YYYY         the year of an MM-DD date, 1990 to 2100 (default: this\n"
    "                      year)\n";
constexpr const char* adapterHelp =
    "  --adapter A         the graphics adapter whose picture is drawn: vga (the\n"
    "                      default), ega or cga\n";

// A command's usage: its parts in turn, then --help's line.
void showUsage(std::initializer_list<const char*> parts) {
  for (const char* part : parts) std::cout << part;
  std::cout << "  --help              show this help and exit\n";
}

// The nearest DegMin value of a coordinate.
DegMin toDegMin(double degrees) {
  const long minutes = std::lround(std::fabs(degrees) * 60);
  const long value = minutes / 60 * 100 + minutes % 60;
  return static_cast<DegMin>(degrees < 0 ? -value : value);
}

}  // namespace

std::optional<MonthDay> parseMonthDay(const std::string& text, int year, std::string& error) {
  const std::size_t dash = text.find('-');
  const std::optional<int> month =
      dash == std::string::npos ? std::nullopt : parseInteger(text.substr(0, dash), 2, false);
  const std::optional<int> day =
      dash == std::string::npos ? std::nullopt : parseInteger(text.substr(dash + 1), 2, false);
  if (!month || !day) {
    error = "date '" + text + "' is not MM-DD, YYYY-MM-DD or today";
    return std::nullopt;
  }
  if (*month < 1 || *month > 12 || *day < 1 || *day > lengthOfMonth(year, *month)) {
    error = "date " + text + " does not exist in " + std::to_string(year);
    return std::nullopt;
  }
  return MonthDay{*month, *day};
}

bool dateHasYear(const std::string& text) {
  return text == "today" || (text.size() > 5 && text[4] == '-');
}

std::optional<CivilDate> parseDate(const std::string& text, int year, std::string& error) {
  if (text == "today") {
    const pc::DosTm now = pc::localtime(std::time(nullptr));
    if (now.tm_year + 1900 < 1990 || now.tm_year + 1900 > 2100) {
      error = "today's year " + std::to_string(now.tm_year + 1900) + " is outside 1990 to 2100";
      return std::nullopt;
    }
    return CivilDate{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
  }
  if (!dateHasYear(text)) {
    const std::optional<MonthDay> md = parseMonthDay(text, year, error);
    if (!md) return std::nullopt;
    return CivilDate{year, md->month, md->day};
  }
  const std::optional<int> ownYear = parseYear(text.substr(0, 4), error);
  const std::optional<MonthDay> md =
      ownYear ? parseMonthDay(text.substr(5), *ownYear, error) : std::nullopt;
  if (!md) {
    error = ownYear && error.find("exist") != std::string::npos
                ? "date " + text + " does not exist"
                : "date '" + text + "' is not MM-DD, YYYY-MM-DD or today (years 1990 to 2100)";
    return std::nullopt;
  }
  return CivilDate{*ownYear, md->month, md->day};
}

CivilDate nextDay(CivilDate date) {
  if (date.day < lengthOfMonth(date.year, date.month)) return {date.year, date.month, date.day + 1};
  if (date.month < 12) return {date.year, date.month + 1, 1};
  return {date.year + 1, 1, 1};
}

std::optional<int> parseYear(const std::string& text, std::string& error) {
  const std::optional<int> year = parseInteger(text, 4, false);
  if (!year || text.size() != 4 || *year < 1990 || *year > 2100) {
    error = "year '" + text + "' is not a year from 1990 to 2100";
    return std::nullopt;
  }
  return year;
}

int clockYear(std::int64_t seconds) {
  return std::clamp(pc::localtime(seconds).tm_year + 1900, 1990, 2100);
}

std::optional<Position> parseAt(const std::string& text, std::string& error) {
  std::vector<std::string> parts = splitAtCommas(text);
  if (parts.size() < 2 || parts.size() > 3) {
    error = "position '" + text + "' is not LAT,LON or LAT,LON,ZONE";
    return std::nullopt;
  }
  for (std::string& part : parts) part = trimmed(part);
  const auto decimalLooking = [](const std::string& part) {
    return part.find_first_of(".NSEWnsew") != std::string::npos;
  };
  const bool decimal = decimalLooking(parts[0]) || decimalLooking(parts[1]);
  const std::optional<Coordinate> latitude =
      decimal ? parseDecimal(parts[0], "latitude", 'N', 'S', false, error)
              : parseDegMin(parts[0], "latitude", error);
  if (!latitude) return std::nullopt;
  const std::optional<Coordinate> longitude =
      decimal ? parseDecimal(parts[1], "longitude", 'E', 'W', true, error)
              : parseDegMin(parts[1], "longitude", error);
  if (!longitude) return std::nullopt;
  if (std::fabs(latitude->degrees) > 89) {
    error = "latitude " + latitude->shown + " is beyond 89 degrees north or south";
    return std::nullopt;
  }
  if (std::fabs(longitude->degrees) > 180) {
    error = "longitude " + longitude->shown + " is beyond 180 degrees";
    return std::nullopt;
  }
  Position position{toDegMin(latitude->degrees), toDegMin(longitude->degrees)};
  if (parts.size() == 3) {
    const std::optional<int> zone = parseInteger(parts[2], 2, true);
    if (!zone || *zone < -8 || *zone > 12) {
      error = "zone '" + parts[2] + "' is not a whole number of hours west from -8 to 12";
      return std::nullopt;
    }
    position.timeZone = static_cast<std::int16_t>(*zone);
  }
  // A place keeps within a few hours' width of its zone's meridian; a longitude far from it is
  // almost always a sign written the wrong way (DegMin counts west positive, maps east).
  const double meridian = position.timeZone * 15.0;
  const double away = std::fabs(std::remainder(longitude->degrees - meridian, 360.0));
  if (away > 30) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "longitude %s lies %.0f degrees from the meridian of zone %d (%d %s); west is "
                  "positive in DegMin, negative in decimal degrees",
                  longitude->shown.c_str(), away, position.timeZone,
                  std::abs(position.timeZone * 15), position.timeZone < 0 ? "E" : "W");
    error = line;
    return std::nullopt;
  }
  return position;
}

std::optional<pc::Adapter> parseAdapter(const std::string& text, std::string& error) {
  if (text == "vga") return pc::Adapter::vga;
  if (text == "ega") return pc::Adapter::ega;
  if (text == "cga") return pc::Adapter::cga;
  error = "unknown adapter '" + text + "' (vga, ega or cga)";
  return std::nullopt;
}

const Edition* parseEdition(const std::string& text, std::string& error) {
  const Edition* edition = findEdition(text);
  if (!edition) error = "unknown edition '" + text + "' (vt, nh, ct or ri)";
  return edition;
}

OptionTaken takePlaceDateOption(const std::vector<std::string>& args, std::size_t& i,
                                PlaceDateOptions& options, std::string& error) {
  const std::string& a = args[i];
  std::string* field = a == "--place"  ? &options.place
                       : a == "--at"   ? &options.at
                       : a == "--date" ? &options.date
                       : a == "--from" ? &options.from
                       : a == "--to"   ? &options.to
                                       : nullptr;
  if (!field && a != "--year" && a != "--edition") return OptionTaken::no;
  if (i + 1 >= args.size()) {
    error = a == "--place"     ? "--place needs a place name"
            : a == "--at"      ? "--at needs LAT,LON[,ZONE]"
            : a == "--year"    ? "--year needs a year from 1990 to 2100"
            : a == "--edition" ? "--edition needs vt, nh, ct or ri"
                               : a + " needs MM-DD, YYYY-MM-DD or today";
    return OptionTaken::bad;
  }
  const std::string& v = args[++i];
  if (field) {
    *field = v;
    return OptionTaken::yes;
  }
  if (a == "--edition") {
    options.edition = parseEdition(v, error);
    return options.edition ? OptionTaken::yes : OptionTaken::bad;
  }
  options.year = parseYear(v, error);
  return options.year ? OptionTaken::yes : OptionTaken::bad;
}

bool resolvePlaceDates(const PlaceDateOptions& options, PlaceDates& result, std::string& error) {
  if (options.place.empty() == options.at.empty()) {
    error = "give either --place NAME or --at LAT,LON[,ZONE]";
    return false;
  }
  if (!options.date.empty() && (!options.from.empty() || !options.to.empty())) {
    error = "give --date or --from and --to, not both";
    return false;
  }
  if (options.date.empty() && (options.from.empty() || options.to.empty())) {
    error = "give --date D or --from D --to D (D is MM-DD, YYYY-MM-DD or today)";
    return false;
  }
  if (!options.at.empty()) {
    const std::optional<Position> at = parseAt(options.at, error);
    if (!at) return false;
    result.place = Place{"", at->latitude, at->longitude, at->timeZone};
  } else {
    const PlaceLookup lookup = lookupPlace(options.edition->places, options.place);
    if (!lookup.found) {
      error = lookup.error;
      return false;
    }
    result.place = lookup.place;
  }
  // Dates are read once every option is known, whatever their order.
  const std::string& firstText = options.date.empty() ? options.from : options.date;
  const std::string& lastText = options.date.empty() ? options.to : options.date;
  int year = options.year.value_or(predictionYear());
  if (!options.year) {
    for (const std::string* text : {&firstText, &lastText}) {
      if (!dateHasYear(*text)) continue;
      const std::optional<CivilDate> full = parseDate(*text, year, error);
      if (!full) return false;
      year = full->year;
      break;
    }
  }
  const std::optional<CivilDate> first = parseDate(firstText, year, error);
  if (!first) return false;
  const std::optional<CivilDate> last = parseDate(lastText, year, error);
  if (!last) return false;
  if (*last < *first) {
    error = "the range " + firstText + " to " + lastText + " runs backwards";
    return false;
  }
  result.dates.clear();
  for (CivilDate d = *first; d <= *last; d = nextDay(d)) result.dates.push_back(d);
  return true;
}

OptionTaken takeLineOption(const std::vector<std::string>& args, std::size_t& i,
                           LineOptions& options, std::string& error) {
  if (args[i] == "--header") {
    options.header = true;
    return OptionTaken::yes;
  }
  if (args[i] != "--times") return OptionTaken::no;
  if (i + 1 >= args.size()) {
    error = "--times needs hours or hm";
    return OptionTaken::bad;
  }
  const std::string& v = args[++i];
  if (v != "hours" && v != "hm") {
    error = "unknown --times '" + v + "' (hours or hm)";
    return OptionTaken::bad;
  }
  options.clockTimes = v == "hm";
  return OptionTaken::yes;
}

std::string clockTime(double hours, double sentinel, bool hm) {
  char text[32];
  if (!hm) {
    // printf's "%.4f", at a tenth of its cost (a year of events formats 1,460 of them)
    return {text, std::to_chars(text, text + sizeof text, hours, std::chars_format::fixed, 4).ptr};
  } else if (hours == sentinel) {
    return "--:--";
  } else {
    const int minutes = std::min(static_cast<int>(std::lround(hours * 60)), 24 * 60 - 1);
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  }
  return text;
}

int readDatesRequest(const DatesCommand& command, const std::vector<std::string>& args,
                     DatesRequest& request) {
  const auto fail = [&](const std::string& message) {
    std::cerr << "quillbrook " << command.name << ": " << message << "\n";
    return 2;
  };
  PlaceDateOptions options;
  std::string error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    OptionTaken taken = takePlaceDateOption(args, i, options, error);
    if (taken == OptionTaken::no) taken = takeLineOption(args, i, request.lines, error);
    if (taken == OptionTaken::bad) return fail(error);
    if (taken == OptionTaken::yes) continue;
    if (a == "--help" || a == "-h") {
      showUsage({command.usageHead, placeHelp, datesHelp, editionHelp, command.ownHelp});
      return -1;
    } else if (a == "--json" || (command.ics && a == "--ics")) {
      const DatesFormat format = a == "--json" ? DatesFormat::json : DatesFormat::ics;
      if (request.format != DatesFormat::lines && request.format != format)
        return fail("give --json or --ics, not both");
      request.format = format;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (request.format != DatesFormat::lines && (request.lines.header || request.lines.clockTimes))
    return fail(std::string("--header and --times are for the tab-separated lines, not ") +
                (command.ics ? "--json or --ics" : "--json"));
  if (!resolvePlaceDates(options, request.placeDates, error)) return fail(error);
  return 0;
}

OptionTaken takeChartOption(const std::vector<std::string>& args, std::size_t& i,
                            ChartOptions& options, std::string& error) {
  const std::string& a = args[i];
  if (a == "--adapter") {
    if (i + 1 >= args.size()) {
      error = "--adapter needs vga, ega or cga";
      return OptionTaken::bad;
    }
    const std::optional<pc::Adapter> adapter = parseAdapter(args[++i], error);
    if (!adapter) return OptionTaken::bad;
    options.adapter = *adapter;
    return OptionTaken::yes;
  }
  if (a != "--place" && a != "--date" && a != "--year" && a != "--edition") {
    return OptionTaken::no;
  }
  return takePlaceDateOption(args, i, options.placeDate, error);
}

void showChartUsage(const char* head, const char* own) {
  showUsage({head, placeHelp, chartDateHelp, editionHelp, adapterHelp, own});
}

std::optional<ChartRequest> applyChartOptions(const ChartOptions& options, std::string& error) {
  if (options.placeDate.place.empty()) {
    error = "--place NAME is required";
    return std::nullopt;
  }
  if (options.placeDate.date.empty()) {
    error = "--date D is required (MM-DD, YYYY-MM-DD or today)";
    return std::nullopt;
  }
  PlaceDates placeDates;
  if (!resolvePlaceDates(options.placeDate, placeDates, error)) return std::nullopt;
  return ChartRequest{placeDates.place, placeDates.dates.front()};
}

int withDrawnChart(const ChartRequest& request, pc::Adapter adapter,
                   const std::function<int(const pc::Display&)>& use) {
  pc::NullHost host;
  pc::installMachine(std::make_unique<pc::Machine>(
      host, pc::MachineConfig{
                .adapter = adapter, .timeZone = pc::environmentTimeZone(), .keepShapes = false}));
  int status = 0;
  try {
    ChartGraphics graphics;
    drawChartPicture(request);
    status = use(pc::machine().display);
  } catch (const GraphicsFailure& failure) {
    if (!failure.message.empty()) std::cout << failure.message << "\n";
    status = 1;
  }
  pc::installMachine(nullptr);
  return status;
}

}  // namespace qb::batch
