#include "chart/private/tide_panel.h"

#include <cstdio>

#include "chart/chart_time.h"
#include "chart/day_ratings.h"
#include "pc/dos_time.h"
#include "tides/prediction.h"
#include "tides/station_choice.h"

namespace qb {

namespace {

// A height in the compact lines: tenths of a foot, without the zero before the point below a
// foot, so that two waters fit the narrowest panel's line: "0.3" as ".3", "-0.3" as "-.3".
std::string shortFeet(double feet) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", feet);
  std::string s = text;
  if (s.starts_with("0.")) s.erase(0, 1);
  if (s.starts_with("-0.")) s.erase(1, 1);
  return s;
}

}  // namespace

std::vector<std::string> tidePanel(const Place& place, const LocalDate& date,
                                   const pc::TimeZoneSetting& zone,
                                   const std::string (&dayTitles)[2], TideLines form) {
  const tides::NearestStation nearest =
      tides::nearestStation(degMinToDegrees(place.latitude), -degMinToDegrees(place.longitude));
  if (nearest.distanceKm > tides::maxStationDistanceKm) return {};
  const tides::Station& station = *nearest.station;
  // The place's own clock, as best's periods are told on.
  const pc::TimeZoneSetting clock = placeClock(zone, place.timeZone);
  // Where the chosen date and the two after it begin on the clock.
  std::int64_t days[3];
  for (int k = 0; k < 3; ++k) {
    const pc::DosTm d =
        pc::gmtime((pc::daysFromCivil(date.year, date.month, date.day) + k) * 86400);
    days[k] = clockMidnight({d.tm_year + 1900, d.tm_mon + 1, d.tm_mday}, clock);
  }
  const std::vector<tides::TideEvent> events = tides::tideEvents(station, days[0], days[2]);
  if (form == TideLines::compact) {
    char distance[16];
    std::snprintf(distance, sizeof distance, " %.1fkm", nearest.distanceKm);
    const std::size_t nameRoom = compactTideColumns - 6 - std::string(distance).size();
    std::vector<std::string> lines = {
        "", "Tides " + std::string(station.name).substr(0, nameRoom) + distance};
    // Each day's name, then its waters two a line: "04:46L.3 11:30H3.3".
    for (int day = 0; day < 2; ++day) {
      lines.push_back(dayTitles[day].substr(0, 3));
      std::string line;
      for (const tides::TideEvent& e : events) {
        if (e.time < days[day] || e.time >= days[day + 1]) continue;
        const pc::DosTm tm = pc::localtime(clock, e.time);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d%c", tm.tm_hour, tm.tm_min, e.high ? 'H' : 'L');
        std::string item = text + shortFeet(e.heightM / 0.3048);
        if (line.empty()) {
          line = item;
        } else {
          lines.push_back(line + " " + item);
          line.clear();
        }
      }
      if (!line.empty()) lines.push_back(line);
    }
    lines.insert(lines.end(), {"H/L ft MLLW; NOAA", "not for navigation"});
    return lines;
  }
  char heading[64];
  std::snprintf(heading, sizeof heading, "Tides: %s %.1f km", std::string(station.name).c_str(),
                nearest.distanceKm);
  std::vector<std::string> lines = {"", heading};
  // Two high or low waters a line after the day's name, heights to the tenth as NOAA's printed
  // tables give them, so that the panel stays within the window's height and width:
  // " Sat 04:54 low 0.5 11:45 high 4.0".
  for (int day = 0; day < 2; ++day) {
    std::string line = " " + dayTitles[day].substr(0, 3);
    int onLine = 0;
    for (const tides::TideEvent& e : events) {
      if (e.time < days[day] || e.time >= days[day + 1]) continue;
      if (onLine == 2) {
        lines.push_back(line);
        line = "    ";
        onLine = 0;
      }
      const pc::DosTm tm = pc::localtime(clock, e.time);
      char text[32];
      std::snprintf(text, sizeof text, " %02d:%02d %s %.1f", tm.tm_hour, tm.tm_min,
                    e.high ? "high" : "low", e.heightM / 0.3048);
      line += text;
      ++onLine;
    }
    lines.push_back(line);
  }
  lines.push_back(" ft MLLW; NOAA, not for navigation");
  return lines;
}

}  // namespace qb
