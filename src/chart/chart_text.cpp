#include "chart/private/chart_text.h"

#include <cstdio>

namespace qb {

std::string fmtTime(double hours) {
  int h = static_cast<int>(hours);
  float m = static_cast<float>((hours - h) * 60.0);
  if (m >= 59.5f) {
    ++h;
    m = 0.0f;
    if (h == 24) h = 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%02d", h, static_cast<int>(m + 0.5));
  return text;
}

std::string clockText(int hour, int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%2.2d", hour, minute);
  return text;
}

namespace {

std::string qualifier(const DayEvents& events, int d) {
  const DayRecord &before = events[d - 1], &day = events[d], &after = events[d + 1];
  std::string text;
  if (day.illumination > before.illumination && day.illumination > after.illumination)
    text = "FULL and ";
  else if (day.illumination < before.illumination && day.illumination < after.illumination)
    text = "NEW and ";
  if (day.nearness > before.nearness && day.nearness > after.nearness)
    text += "nearest and ";
  else if (day.nearness < before.nearness && day.nearness < after.nearness)
    text += "farthest and ";
  return text;
}

// The lit share of the disc in whole percent, cut off as the phase value was.
int illuminatedPercent(const DayRecord& day) {
  return static_cast<int>(100.0 * day.illuminatedFraction);
}

}  // namespace

std::string moonFactsLine(const DayEvents& events) {
  char text[160];
  std::snprintf(text, sizeof text,
                "Moon is %s%2d%% illuminated   \xB3   Moon is %s%2d%% illuminated",
                qualifier(events, 1).c_str(), illuminatedPercent(events[1]),
                qualifier(events, 2).c_str(), illuminatedPercent(events[2]));
  return text;
}

}  // namespace qb
