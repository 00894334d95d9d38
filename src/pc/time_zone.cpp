#include "pc/time_zone.h"

namespace pc {

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// Short-circuits at the end mark, so it never reads past a short string.
bool threeLetters(const char* p) {
  return isAsciiLetter(p[0]) && isAsciiLetter(p[1]) && isAsciiLetter(p[2]);
}

}  // namespace

TimeZoneSetting parseTimeZone(const char* tz) {
  const TimeZoneSetting fallback;
  if (tz == nullptr || !threeLetters(tz)) return fallback;
  TimeZoneSetting setting;
  const char* p = tz;
  for (int i = 0; i < 3; ++i) setting.standardName[i] = *p++;
  int sign = 1;
  if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
  if (!isAsciiDigit(*p)) return fallback;
  int hours = *p++ - '0';
  if (isAsciiDigit(*p)) hours = hours * 10 + (*p++ - '0');
  if (isAsciiDigit(*p) || hours > 23) return fallback;
  setting.secondsWest = std::int64_t{sign} * hours * 3600;
  setting.daylight = threeLetters(p);
  if (setting.daylight) {
    for (int i = 0; i < 3; ++i) setting.daylightName[i] = p[i];
  } else {
    setting.daylightName = {};
  }
  return setting;
}

}  // namespace pc
