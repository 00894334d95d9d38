#include "chart/private/tide_panel.h"

#include <cstdio>

#include "chart/chart_time.h"
#include "chart/day_ratings.h"
#include "pc/dos_time.h"
#include "tides/prediction.h"
#include "tides/station_choice.h"

namespace qb {

std::vector<std::string> tidePanel(const Place& place, const LocalDate& date,
                                   const pc::TimeZoneSetting& zone,
                                   const std::string (&dayTitles)[2]) {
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
