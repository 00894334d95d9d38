#include "batch/batch_options.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "chart/chart.h"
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

std::optional<DegMin> parseDegMin(const std::string& text, const char* what, int maxDegrees,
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
  if (magnitude > maxDegrees * 100) {
    error =
        std::string(what) + " " + text + " is beyond " + std::to_string(maxDegrees) + " degrees";
    return std::nullopt;
  }
  return static_cast<DegMin>(*value);
}

}  // namespace

int monthLength(int month, int year) {
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 ? 28 + isLeapYear(year) : lengths[month - 1];
}

std::optional<MonthDay> parseMonthDay(const std::string& text, int year, std::string& error) {
  const std::size_t dash = text.find('-');
  const std::optional<int> month =
      dash == std::string::npos ? std::nullopt : parseInteger(text.substr(0, dash), 2, false);
  const std::optional<int> day =
      dash == std::string::npos ? std::nullopt : parseInteger(text.substr(dash + 1), 2, false);
  if (!month || !day) {
    error = "date '" + text + "' is not MM-DD";
    return std::nullopt;
  }
  if (*month < 1 || *month > 12 || *day < 1 || *day > monthLength(*month, year)) {
    error = "date " + text + " does not exist in " + std::to_string(year);
    return std::nullopt;
  }
  return MonthDay{*month, *day};
}

std::optional<int> parseYear(const std::string& text, std::string& error) {
  const std::optional<int> year = parseInteger(text, 4, false);
  if (!year || text.size() != 4 || *year < 1990 || *year > 2100) {
    error = "year '" + text + "' is not a year from 1990 to 2100";
    return std::nullopt;
  }
  return year;
}

std::optional<Position> parseAt(const std::string& text, std::string& error) {
  const std::vector<std::string> parts = splitAtCommas(text);
  if (parts.size() < 2 || parts.size() > 3) {
    error = "position '" + text + "' is not LAT,LON or LAT,LON,ZONE";
    return std::nullopt;
  }
  const std::optional<DegMin> latitude = parseDegMin(parts[0], "latitude", 90, error);
  if (!latitude) return std::nullopt;
  const std::optional<DegMin> longitude = parseDegMin(parts[1], "longitude", 180, error);
  if (!longitude) return std::nullopt;
  Position position{*latitude, *longitude};
  if (parts.size() == 3) {
    const std::optional<int> zone = parseInteger(parts[2], 2, true);
    if (!zone || *zone < -8 || *zone > 12) {
      error = "zone '" + parts[2] + "' is not a whole number of hours west from -8 to 12";
      return std::nullopt;
    }
    position.timeZone = static_cast<std::int16_t>(*zone);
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

OptionTaken takeChartOption(const std::vector<std::string>& args, std::size_t& i,
                            ChartOptions& options, std::string& error) {
  const std::string& a = args[i];
  if (a != "--place" && a != "--date" && a != "--adapter" && a != "--year") return OptionTaken::no;
  if (i + 1 >= args.size()) {
    error = a == "--place"  ? "--place needs a place name"
            : a == "--date" ? "--date needs MM-DD"
            : a == "--year" ? "--year needs a year from 1990 to 2100"
                            : "--adapter needs vga, ega or cga";
    return OptionTaken::bad;
  }
  const std::string& v = args[++i];
  if (a == "--place") {
    options.place = v;
  } else if (a == "--date") {
    options.date = v;
  } else if (a == "--year") {
    const std::optional<int> year = parseYear(v, error);
    if (!year) return OptionTaken::bad;
    setPredictionYear(*year);
  } else {
    const std::optional<pc::Adapter> adapter = parseAdapter(v, error);
    if (!adapter) return OptionTaken::bad;
    options.adapter = *adapter;
  }
  return OptionTaken::yes;
}

bool applyChartOptions(const ChartOptions& options, std::string& error) {
  if (options.place.empty()) {
    error = "--place NAME is required";
    return false;
  }
  if (options.date.empty()) {
    error = "--date MM-DD is required";
    return false;
  }
  const std::optional<MonthDay> monthDay = parseMonthDay(options.date, predictionYear(), error);
  if (!monthDay) return false;
  const PlaceLookup lookup = lookupPlace(options.place);
  if (!lookup.found) {
    error = lookup.error;
    return false;
  }
  AppState& state = app();
  state.regionIndex = static_cast<std::int16_t>(lookup.regionIndex);
  state.areaIndex = static_cast<std::int16_t>(lookup.areaIndex);
  state.placeIndex = static_cast<std::int16_t>(lookup.placeIndex);
  state.placeName = lookup.place.name;
  state.latitude = lookup.place.latitude;
  state.longitude = lookup.place.longitude;
  state.timeZone = lookup.place.timeZone;
  state.month = static_cast<std::uint16_t>(monthDay->month - 1);
  state.day = static_cast<std::uint16_t>(monthDay->day);
  return true;
}

int withDrawnChart(pc::Adapter adapter, bool hideLegend, const std::function<int()>& use) {
  pc::NullHost host;
  pc::installMachine(std::make_unique<pc::Machine>(host, pc::MachineConfig{.adapter = adapter}));
  int status = 0;
  try {
    ChartGraphics graphics;
    drawChartPicture(hideLegend);
    status = use();
  } catch (const GraphicsFailure& failure) {
    if (!failure.message.empty()) std::cout << failure.message << "\n";
    status = 1;
  }
  pc::installMachine(nullptr);
  return status;
}

}  // namespace qb::batch
