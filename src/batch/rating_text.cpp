#include "batch/private/rating_text.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "batch/private/line_format.h"
#include "pc/dos_time.h"

namespace qb::batch {

std::string lineClock(const DayRating& day, int column, bool hm) {
  return clockOf(pc::localtime(day.zone, day.instant(column)), hm);
}

std::string reasonsWithTide(const DayRating& day, const BestPeriod& p, const PeakTides& tides) {
  std::string text = reasonsText(p);
  if (const std::optional<std::string> state = tides.stateAt(day.instant(p.peak)))
    text += *state == "high" || *state == "low" ? ", " + *state + " tide" : ", tide " + *state;
  return text;
}

std::string periodJson(const DayRating& day, const BestPeriod& p, const PeakTides& tides) {
  const auto at = [&](int column) { return isoLocal(day.instant(column), day.zone); };
  std::string text = "{\"start\": \"" + at(p.start) + "\", \"peak\": \"" + at(p.peak) +
                     "\", \"end\": \"" + at(p.end) + "\", \"rating\": " + ratingText(p.rating) +
                     ", \"reasons\": [";
  for (std::size_t k = 0; k < p.reasons.size(); ++k)
    text += (k ? ", \"" : "\"") + std::string(bumpName(p.reasons[k])) + '"';
  text += "]";
  if (const std::optional<std::string> state = tides.stateAt(day.instant(p.peak)))
    text += ", \"tide\": \"" + *state + '"';
  return text + "}";
}

std::string placeLabel(const Place& place) {
  if (!place.name.empty()) return place.name;
  char text[48];
  std::snprintf(text, sizeof text, "%.4f%c %.4f%c", std::abs(degMinToDegrees(place.latitude)),
                place.latitude < 0 ? 'S' : 'N', std::abs(degMinToDegrees(place.longitude)),
                place.longitude < 0 ? 'E' : 'W');
  return text;
}

std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
      continue;
    }
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace qb::batch
