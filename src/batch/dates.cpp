#include "batch/dates.h"

#include <algorithm>

#include "batch/private/decimal_integer.h"
#include "pc/dos_time.h"

namespace qb::batch {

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

std::optional<CivilDate> parseDate(const std::string& text, int year, const CivilDate& today,
                                   std::string& error) {
  if (text == "today") {
    if (today.year < 1990 || today.year > 2100) {
      error = "today's year " + std::to_string(today.year) + " is outside 1990 to 2100";
      return std::nullopt;
    }
    return today;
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

std::optional<DateRange> resolveDateRange(const std::string& date, const std::string& from,
                                          const std::string& to, std::optional<int> year,
                                          const Calendar& calendar, std::string& error) {
  const std::string& firstText = date.empty() ? from : date;
  const std::string& lastText = date.empty() ? to : date;
  int chosen = year.value_or(calendar.year);
  if (!year) {
    for (const std::string* text : {&firstText, &lastText}) {
      if (!dateHasYear(*text)) continue;
      const std::optional<CivilDate> full = parseDate(*text, chosen, calendar.today, error);
      if (!full) return std::nullopt;
      chosen = full->year;
      break;
    }
  }
  const std::optional<CivilDate> first = parseDate(firstText, chosen, calendar.today, error);
  if (!first) return std::nullopt;
  const std::optional<CivilDate> last = parseDate(lastText, chosen, calendar.today, error);
  if (!last) return std::nullopt;
  if (*last < *first) {
    error = "the range " + firstText + " to " + lastText + " runs backwards";
    return std::nullopt;
  }
  return DateRange{*first, *last};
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

Calendar calendarAt(std::int64_t seconds, const pc::TimeZoneSetting& zone) {
  const pc::DosTm now = pc::localtime(zone, seconds);
  const CivilDate today{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
  return {today, std::clamp(today.year, 1990, 2100)};
}

}  // namespace qb::batch
