#include "chart/tide_panel.h"

#include <cstdio>

#include "chart/chart_time.h"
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
  // Where the chosen date and the two after it begin on the clock.
  std::int64_t days[3];
  for (int k = 0; k < 3; ++k) {
    const pc::DosTm d =
        pc::gmtime((pc::daysFromCivil(date.year, date.month, date.day) + k) * 86400);
    days[k] = clockMidnight({d.tm_year + 1900, d.tm_mon + 1, d.tm_mday}, zone);
  }
  const std::vector<tides::TideEvent> events = tides::tideEvents(station, days[0], days[2]);
  char distance[32];
  std::snprintf(distance, sizeof distance, "(%.1f km) ft MLLW", nearest.distanceKm);
  std::vector<std::string> lines = {"", "Tides: " + std::string(station.name),
                                    " " + std::string(station.id) + " " + distance};
  for (int day = 0; day < 2; ++day) {
    lines.push_back(dayTitles[day]);
    for (const tides::TideEvent& e : events) {
      if (e.time < days[day] || e.time >= days[day + 1]) continue;
      const pc::DosTm tm = pc::localtime(zone, e.time);
      char line[48];
      std::snprintf(line, sizeof line, " %02d:%02d %-4s %5.2f", tm.tm_hour, tm.tm_min,
                    e.high ? "high" : "low", e.heightM / 0.3048);
      lines.push_back(line);
    }
  }
  lines.push_back(" NOAA; not for navigation");
  return lines;
}

}  // namespace qb
