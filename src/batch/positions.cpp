#include "batch/private/positions.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "batch/private/decimal_integer.h"

namespace qb::batch {

namespace {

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

// The nearest DegMin value of a coordinate.
DegMin toDegMin(double degrees) {
  const long minutes = std::lround(std::fabs(degrees) * 60);
  const long value = minutes / 60 * 100 + minutes % 60;
  return static_cast<DegMin>(degrees < 0 ? -value : value);
}

}  // namespace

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
  // DegMin below 100 is minutes alone: "44,-72" is whole degrees written the short way, which
  // must never be read as 44 and 72 minutes.
  const auto wholeDegrees = [](const std::string& part) {
    const std::optional<int> value = parseInteger(part, 5, true);
    return value && std::abs(*value) < 100;
  };
  if (!decimal && (wholeDegrees(parts[0]) || wholeDegrees(parts[1]))) {
    const auto whole = [](const std::string& part) {
      return std::to_string(std::abs(parseInteger(part, 5, true).value_or(0)));
    };
    error = "position '" + text + "' would be minutes in DegMin; for whole degrees write " +
            whole(parts[0]) + "00," + whole(parts[1]) + "00 (DegMin, west positive) or " +
            whole(parts[0]) + ".0,-" + whole(parts[1]) + ".0 (decimal degrees, west negative)";
    return std::nullopt;
  }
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

}  // namespace qb::batch
