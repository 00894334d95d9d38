// quillbrook tides: the high and low waters of a place's tide station for one date or a range
// of dates, one line per high or low water (or JSON), from NOAA's harmonic constants.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "batch/private/command.h"
#include "batch/private/dates_command.h"
#include "batch/private/rating_text.h"  // for jsonString, placeLabel
#include "chart/chart_time.h"           // for clockMidnight
#include "chart/day_ratings.h"          // for placeClock
#include "pc/dos_time.h"
#include "tides/prediction.h"
#include "tides/station_choice.h"

namespace qb::batch {

namespace {

constexpr DatesCommand command{
    "tides",
    "Usage: quillbrook tides --place NAME | --at LAT,LON[,ZONE]\n"
    "                        --date D | --from D --to D [--year YYYY] [--edition E]\n"
    "                        [--profile FILE] [--station ID] [--units ft|m]\n"
    "                        [--json | [--header] [--times hours|hm]]\n"
    "\n"
    "Prints the high and low waters of each date at the place's tide station, one\n"
    "tab-separated line each: the date (YYYY-MM-DD), the time on the local clock,\n"
    "high or low, the height above mean lower low water (MLLW) and the station's\n"
    "NOAA ID. The station is the nearest one within 10 km of the place, whatever\n"
    "its state; its name and distance go to standard error (in --json, into the\n"
    "output), with the datum, the units and the source: NOAA harmonic constants;\n"
    "not for navigation. A place farther from every station gets one line saying\n"
    "so; the Vermont edition has no tides.\n"
    "\n",
    "  --station ID        this NOAA station instead: one of the edition's state, or\n"
    "                      one within 10 km of the place\n"
    "  --units ft|m        heights in feet (the default) or metres\n"
    "  --json              a JSON object: the station, then the high and low waters\n"
    "  --header            a first line naming the columns\n"
    "  --times hours|hm    clock times in decimal hours (the default) or as HH:MM\n",
    false};

constexpr const char* source = "NOAA harmonic constants; not for navigation";

struct TidesOptions {
  std::string station;  // --station
  bool metres = false;  // --units m
};

Options tidesOptions(TidesOptions& o) {
  return {{"--station", "--station needs a NOAA station ID",
           [&o](const std::string& value) {
             o.station = value;
             return std::string();
           }},
          {"--units", "--units needs ft or m", [&o](const std::string& value) {
             if (value != "ft" && value != "m") return "unknown --units '" + value + "' (ft or m)";
             o.metres = value == "m";
             return std::string();
           }}};
}

// to_chars rather than snprintf: a year's 1,400 heights cost a fifth as much, the same text.
std::string heightText(double metres, bool inMetres) {
  char text[32];
  const double value = inMetres ? metres : metres / 0.3048;
  return {text,
          std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, inMetres ? 3 : 2)
              .ptr};
}

std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string distanceText(double km) { return oneDecimal(km) + " km"; }

// The one line of a place without tides, as the lines or as JSON.
void noTides(const Context& context, const std::string& line, bool json) {
  if (json)
    context.out << "{\"station\": null, \"note\": " << jsonString(line) << ", \"events\": []}\n";
  else
    context.out << line << "\n";
}

// The request's station: --station's, else the nearest within reach. Nothing once the command
// has answered for a place without tides (status 0) or refused the station (status 2).
const tides::Station* chooseStation(const Context& context, const DatesRequest& request,
                                    const TidesOptions& own, int& status) {
  const Edition& edition = *request.edition;
  const Place& place = request.placeDates.place;
  const bool json = request.format == DatesFormat::json;
  status = 0;
  if (!own.station.empty()) {
    const tides::Station* station = tides::findStation(own.station);
    if (!station) {
      status = commandError(context, command.name, "no NOAA tide station " + own.station);
    } else if (!std::equal(edition.code.begin(), edition.code.end(), station->state.begin(),
                           station->state.end(),
                           [](char code, char state) {
                             return std::toupper(static_cast<unsigned char>(code)) == state;
                           }) &&
               // The station the place would get by itself may lie over the state line.
               tides::distanceKm(degMinToDegrees(place.latitude), -degMinToDegrees(place.longitude),
                                 *station) > tides::maxStationDistanceKm) {
      status = commandError(context, command.name,
                            "station " + own.station + " (" + std::string(station->name) +
                                ") is in " + std::string(station->state) + ", not in the " +
                                edition.places.stateName + " edition");
      station = nullptr;
    }
    return station;
  }
  if (edition.code == "vt") {
    noTides(context, "The Vermont edition has no tides: Vermont has no coast.", json);
    return nullptr;
  }
  const tides::NearestStation nearest =
      tides::nearestStation(degMinToDegrees(place.latitude), -degMinToDegrees(place.longitude));
  if (nearest.distanceKm <= tides::maxStationDistanceKm) return nearest.station;
  noTides(context,
          "No tide station within 10 km of " + placeLabel(place) + ": the nearest, " +
              std::string(nearest.station->name) + " (" + std::string(nearest.station->id) +
              "), is " + distanceText(nearest.distanceKm) + " away.",
          json);
  return nullptr;
}

void printJson(std::ostream& out, const tides::Station& station, double distance,
               const std::vector<tides::TideEvent>& events, bool metres,
               const pc::TimeZoneSetting& zone) {
  out << "{\"station\": {\"id\": \"" << station.id
      << "\", \"name\": " << jsonString(std::string(station.name)) << ", \"state\": \""
      << station.state << "\", \"distanceKm\": " << oneDecimal(distance);
  if (station.subordinate()) out << ", \"reference\": \"" << station.offsets.reference << '"';
  out << "},\n \"datum\": \"MLLW\", \"units\": \"" << (metres ? "m" : "ft") << "\", \"source\": \""
      << source << "\",\n \"events\": [";
  const char* sep = "\n";
  for (const tides::TideEvent& e : events) {
    out << sep << "  {\"time\": \"" << isoLocal(e.time, zone) << "\", \"kind\": \""
        << (e.high ? "high" : "low") << "\", \"height\": " << heightText(e.heightM, metres) << "}";
    sep = ",\n";
  }
  out << (events.empty() ? "" : "\n ") << "]}\n";
}

void printLines(std::ostream& out, const tides::Station& station,
                const std::vector<tides::TideEvent>& events, bool metres, const LineOptions& lines,
                const pc::TimeZoneSetting& zone) {
  if (lines.header) out << "date\ttime\ttide\theight\tstation\n";
  for (const tides::TideEvent& e : events) {
    const pc::DosTm tm = pc::localtime(zone, e.time);
    out << dateText({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}) << '\t'
        << clockOf(tm, lines.clockTimes) << '\t' << (e.high ? "high" : "low") << '\t'
        << heightText(e.heightM, metres) << '\t' << station.id << '\n';
  }
}

}  // namespace

int runTides(Args args, const Context& context) {
  DatesRequest request;
  TidesOptions own;
  if (const int status = readDatesRequest(command, args, context, request, tidesOptions(own)))
    return status < 0 ? 0 : status;
  int status = 0;
  const tides::Station* station = chooseStation(context, request, own, status);
  if (!station) return status;

  const Place& place = request.placeDates.place;
  const double distance = tides::distanceKm(degMinToDegrees(place.latitude),
                                            -degMinToDegrees(place.longitude), *station);
  const std::vector<CivilDate>& dates = request.placeDates.dates;
  // The place's own clock, as best tells its periods on.
  const pc::TimeZoneSetting clock = placeClock(context.zone, place.timeZone);
  const std::vector<tides::TideEvent> events = tides::tideEvents(
      *station, clockMidnight(dates.front(), clock), clockMidnight(nextDay(dates.back()), clock));
  if (request.format == DatesFormat::json) {
    printJson(context.out, *station, distance, events, own.metres, clock);
    return 0;
  }
  context.err << "quillbrook tides: station " << station->id << " " << station->name << " ("
              << station->state << "), " << distanceText(distance) << " from " << placeLabel(place)
              << "; heights in " << (own.metres ? "metres" : "feet") << " above MLLW; " << source
              << "\n";
  printLines(context.out, *station, events, own.metres, request.lines, clock);
  return 0;
}

}  // namespace qb::batch
