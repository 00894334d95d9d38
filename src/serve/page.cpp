#include "serve/private/page.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "batch/dates.h"
#include "serve/endpoints.h"
#include "serve/private/day_count.h"
#include "serve/private/json_value.h"
#include "serve/private/page_style.h"

namespace qb::serve {

namespace {

std::string html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

struct EditionChoice {
  const char* code;
  const char* name;
};
constexpr EditionChoice editionChoices[] = {
    {"vt", "Vermont"}, {"nh", "New Hampshire"}, {"ct", "Connecticut"}, {"ri", "Rhode Island"}};

// What the form asked for.
struct Asked {
  std::string place, at, date, edition;
};

// "HH:MM" of an ISO 8601 local time, as the commands write it.
std::string clockOfIso(const std::string& iso) {
  return iso.size() >= 16 ? iso.substr(11, 5) : iso;
}

// "HH:MM" of decimal hours; none for the commands' no-event values (0 for a rise, 24 for a set).
std::string clockOfHours(double hours, double none) {
  if (hours == none) return "none";
  const int minutes = static_cast<int>(std::lround(hours * 60.0));
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", minutes / 60 % 24, minutes % 60);
  return text.data();
}

std::string starGlyphs(int stars) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += i < stars ? "\u2605" : "\u2606";
  return out;
}

std::string starsOf(int stars) {
  return "<span class=\"stars\" aria-hidden=\"true\">" + starGlyphs(stars) + "</span> " +
         std::to_string(stars) + " of 4 stars";
}

// Sunday 0 to Saturday 6 (1970-01-01 was a Thursday).
int weekdayOf(Day day) { return static_cast<int>(((dayNumber(day) + 4) % 7 + 7) % 7); }
constexpr const char* weekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string form(const Asked& asked, const std::string& defaultEdition) {
  const std::string& chosen = asked.edition.empty() ? defaultEdition : asked.edition;
  std::string out = "<form method=\"get\" action=\"/\">\n";
  out +=
      "<div class=\"field\"><label for=\"place\">Place</label>"
      "<input id=\"place\" name=\"place\" value=\"" +
      html(asked.place) + "\" placeholder=\"Montpelier\" autocomplete=\"off\"></div>\n";
  out +=
      "<div class=\"field\"><label for=\"at\">Or position (lat,lon)</label>"
      "<input id=\"at\" name=\"at\" value=\"" +
      html(asked.at) + "\" placeholder=\"44.2601,-72.5754\" inputmode=\"decimal\"></div>\n";
  out +=
      "<div class=\"field\"><label for=\"date\">Date</label>"
      "<input id=\"date\" name=\"date\" type=\"date\" value=\"" +
      html(asked.date) + "\"></div>\n";
  out +=
      "<div class=\"field\"><label for=\"edition\">State</label>"
      "<select id=\"edition\" name=\"edition\">";
  for (const EditionChoice& e : editionChoices)
    out += std::string("<option value=\"") + e.code + "\"" + (chosen == e.code ? " selected" : "") +
           ">" + e.name + "</option>";
  out += "</select></div>\n<button type=\"submit\">Show</button>\n</form>\n";
  return out;
}

// One date's section: its best periods and its Sun and Moon.
std::string daySection(const JsonValue& best, const JsonValue& events) {
  const std::string date = best["date"].string();
  const std::optional<Day> day = parseIsoDay(date);
  const std::string weekday = day ? std::string(weekdayNames[weekdayOf(*day)]) + " " : "";
  std::string out = "<section class=\"day\" id=\"day-" + html(date) + "\">\n<h2>" + weekday +
                    html(date) + " &middot; " + starsOf(static_cast<int>(best["stars"].number())) +
                    "</h2>\n";
  const JsonValue::Array& periods = best["periods"].array();
  if (periods.empty()) {
    out += "<p>No best period on this date.</p>\n";
  } else {
    out += "<h3>Best periods</h3>\n<ul class=\"periods\">\n";
    for (const JsonValue& p : periods) {
      std::string reasons;
      for (const JsonValue& r : p["reasons"].array())
        reasons += (reasons.empty() ? "" : ", ") + r.string();
      std::array<char, 16> rating{};
      std::snprintf(rating.data(), rating.size(), "%.1f", p["rating"].number());
      out += "<li class=\"period\"><strong><time datetime=\"" + html(p["start"].string()) + "\">" +
             clockOfIso(p["start"].string()) + "</time>&ndash;<time datetime=\"" +
             html(p["end"].string()) + "\">" + clockOfIso(p["end"].string()) +
             "</time></strong>, peak " + clockOfIso(p["peak"].string()) + ", rating " +
             rating.data() + ": " + html(reasons) + "</li>\n";
    }
    out += "</ul>\n";
  }
  std::array<char, 16> lit{};
  std::snprintf(lit.data(), lit.size(), "%.0f %%", events["illuminatedFraction"].number() * 100);
  out +=
      "<h3>Sun and Moon</h3>\n<dl class=\"sky\">\n"
      "<dt>Sunrise</dt><dd class=\"sunrise\">" +
      clockOfHours(events["sunRise"].number(), 0) + "</dd>\n<dt>Sunset</dt><dd class=\"sunset\">" +
      clockOfHours(events["sunSet"].number(), 24) +
      "</dd>\n<dt>Moonrise</dt><dd class=\"moonrise\">" +
      clockOfHours(events["moonRise"].number(), 0) +
      "</dd>\n<dt>Moonset</dt><dd class=\"moonset\">" +
      clockOfHours(events["moonSet"].number(), 24) +
      "</dd>\n<dt>Moon illuminated</dt><dd class=\"illuminated\">" + lit.data() + "</dd>\n</dl>\n";
  return out + "</section>\n";
}

// The month at a glance: a grid of weeks from Sunday with each day's stars, the best days
// ranked with their best periods, and the month's picture.
std::string monthSection(const JsonValue& month, const std::string& link) {
  const JsonValue::Array& days = month["days"].array();
  const std::optional<Day> first =
      days.empty() ? std::nullopt : parseIsoDay(days[0]["date"].string());
  if (!first) return {};
  constexpr const char* monthNames[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  std::string out = "<section class=\"month\">\n<h2>" + std::string(monthNames[first->month - 1]) +
                    " " + std::to_string(first->year) +
                    " at a glance</h2>\n"
                    "<table class=\"month\">\n<caption>The stars of each day</caption>\n<tr>";
  for (const char* name : weekdayNames) out += std::string("<th scope=\"col\">") + name + "</th>";
  out += "</tr>\n<tr>";
  int column = weekdayOf(*first);
  for (int i = 0; i < column; ++i) out += "<td></td>";
  for (const JsonValue& d : days) {
    if (column == 7) {
      out += "</tr>\n<tr>";
      column = 0;
    }
    const std::string date = d["date"].string();
    const int stars = static_cast<int>(d["stars"].number());
    out += "<td><span class=\"mday\">" + html(date.substr(8)) +
           "</span><span class=\"stars\" "
           "role=\"img\" aria-label=\"" +
           std::to_string(stars) + " of 4 stars\">" + starGlyphs(stars) + "</span></td>";
    ++column;
  }
  for (; column < 7; ++column) out += "<td></td>";
  out += "</tr>\n</table>\n<h3>The best days</h3>\n<ol class=\"ranked\">\n";
  for (const JsonValue& ranked : month["ranked"].array()) {
    for (const JsonValue& d : days) {
      if (d["date"].string() != ranked.string()) continue;
      const JsonValue& best = d["best"];
      const std::optional<Day> day = parseIsoDay(ranked.string());
      out += "<li>" + std::string(day ? weekdayNames[weekdayOf(*day)] : "") + " " +
             html(ranked.string()) + ", " + starsOf(static_cast<int>(d["stars"].number())) + ", " +
             clockOfIso(best["start"].string()) + "&ndash;" + clockOfIso(best["end"].string()) +
             "</li>\n";
    }
  }
  return out + "</ol>\n<p><a href=\"/month.png?" + html(link) +
         "&amp;month=" + html(isoDay(*first).substr(0, 7)) +
         "\">The month as a picture</a></p>\n</section>\n";
}

// The high and low waters of both dates, when the place has a tide station near it.
std::string tidesSection(const JsonValue& tides) {
  const JsonValue& station = tides["station"];
  const JsonValue::Array& events = tides["events"].array();
  if (station["name"].string().empty() || events.empty()) return {};
  std::array<char, 16> distance{};
  std::snprintf(distance.data(), distance.size(), "%.1f", station["distanceKm"].number());
  std::string out = "<section class=\"tides\">\n<h2>Tides at " + html(station["name"].string()) +
                    " (" + html(station["state"].string()) + ", " + distance.data() +
                    " km away)</h2>\n<ul>\n";
  const std::string units = tides["units"].string();
  for (const JsonValue& e : events) {
    const std::string time = e["time"].string();
    std::array<char, 16> height{};
    std::snprintf(height.data(), height.size(), "%.2f", e["height"].number());
    out += "<li class=\"tide\"><time datetime=\"" + html(time) + "\">" + html(time.substr(0, 10)) +
           " " + clockOfIso(time) + "</time> " + html(e["kind"].string()) + " water, " +
           height.data() + " " + html(units) + "</li>\n";
  }
  return out + "</ul>\n<p class=\"hint\">Heights above " + html(tides["datum"].string()) + "; " +
         html(tides["source"].string()) + ".</p>\n</section>\n";
}

// The host part of a link back to this server: only what a host name or address holds.
std::string linkHost(const std::string& host) {
  if (host.empty() || host.size() > 255 ||
      host.find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]") !=
          std::string::npos)
    return {};
  return host;
}

std::string feedLinks(const std::string& where, const std::string& host) {
  std::string out = "<section class=\"feeds\">\n<h2>Feeds</h2>\n<ul>\n";
  if (!linkHost(host).empty())
    out += "<li><a href=\"webcal://" + html(linkHost(host)) + "/best.ics?" + html(where) +
           "\">Subscribe to the best times (calendar, today and the next 30 days)</a></li>\n";
  out += "<li><a href=\"/best.ics?" + html(where) + "\">Best times as an iCalendar file</a></li>\n";
  out += "<li><a href=\"/best.json?" + html(where) + "\">Best times as JSON</a></li>\n";
  out += "<li><a href=\"/events.json?" + html(where) + "\">Sun and Moon as JSON</a></li>\n";
  return out + "</ul>\n</section>\n";
}

std::string document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         html(title) + "</title>\n<style>" + pageStyle +
         "</style>\n</head>\n<body>\n"
         "<header><h1>Fishin' Predictions</h1></header>\n<main>\n" +
         body + "</main>\n</body>\n</html>\n";
}

// What follows the two days: a coastal place's tides (none for a place without a tide station),
// the chart, and the month at a glance.
std::string belowTheDays(Site& site, const std::string& edition,
                         const std::vector<std::string>& where, Day day, const std::string& link,
                         const std::string& name) {
  std::string out;
  std::vector<std::string> dates = where;
  dates.insert(dates.end(), {"--from", isoDay(day), "--to", isoDay(addDays(day, 1)), "--json"});
  const BatchResult tides = site.runBatch("tides", dates, edition);
  if (JsonValue tideDays; tides.status == 0 && parseJson(tides.out, tideDays))
    out += tidesSection(tideDays);
  out += "<section class=\"chart\">\n<h2>Chart</h2>\n<img src=\"/chart.png?" + html(link) +
         "&amp;date=" + isoDay(day) +
         "\" width=\"640\" height=\"480\" alt=\"The activity chart of " + html(name) + " on " +
         isoDay(day) + "\">\n</section>\n";
  const BatchResult month = site.runBatch(
      "month", {where[0], where[1], "--month", isoDay(day).substr(0, 7), "--json"}, edition);
  if (JsonValue monthDays; month.status == 0 && parseJson(month.out, monthDays))
    out += monthSection(monthDays, link);
  return out;
}

}  // namespace

HttpReply pageReply(Site& site, const Query& query, const std::string& host) {
  const std::time_t now = site.now();
  const Day today = localDay(now, site.zone());
  Asked asked{query.get("place").value_or(""), query.get("at").value_or(""),
              query.get("date").value_or(""), query.get("edition").value_or("")};
  HttpReply reply;
  reply.contentType = "text/html; charset=utf-8";
  reply.tagged = true;
  const std::optional<Day> day =
      asked.date.empty() || asked.date == "today" ? today : parseCommandDay(asked.date, today.year);
  // A page for today, or for a date in this year (given without one), changes with the clock.
  const bool rolling = asked.date == "today" || !batch::dateHasYear(asked.date);
  reply.cacheControl =
      "public, max-age=" + std::to_string(rolling ? secondsToMidnight(now, site.zone()) : 86400L);
  if (day) asked.date = isoDay(*day);  // as the form's date field shows a date
  if (asked.place.empty() && asked.at.empty()) {
    reply.body = document("Fishin' Predictions", form(asked, site.edition()) +
                                                     "<p>Name a place, or give a position, to see "
                                                     "when fish and game are most active.</p>\n");
    return reply;
  }

  const auto failed = [&](const std::string& message) {
    reply.status = 400;
    reply.cacheControl = "no-cache";
    reply.body = document("Fishin' Predictions", form(asked, site.edition()) +
                                                     "<p class=\"error\" role=\"alert\">" +
                                                     html(message) + "</p>\n");
    return reply;
  };
  if (!day) return failed("The date is not a date: YYYY-MM-DD or MM-DD.");
  std::vector<std::string> where = asked.place.empty()
                                       ? std::vector<std::string>{"--at", asked.at}
                                       : std::vector<std::string>{"--place", asked.place};
  if (asked.place.starts_with("--") || asked.at.starts_with("--"))
    return failed("The place is not a name.");
  std::vector<std::string> dates = where;
  dates.insert(dates.end(), {"--from", isoDay(*day), "--to", isoDay(addDays(*day, 1)), "--json"});
  const BatchResult best = site.runBatch("best", dates, asked.edition);
  if (best.status != 0) return failed(best.err.substr(0, best.err.find('\n')));
  const BatchResult events = site.runBatch("events", dates, asked.edition);
  if (events.status != 0) return failed(events.err.substr(0, events.err.find('\n')));
  JsonValue bestDays, eventDays;
  if (!parseJson(best.out, bestDays) || !parseJson(events.out, eventDays))
    return failed("The predictions could not be read.");

  std::string link =
      asked.place.empty() ? "at=" + queryEscaped(asked.at) : "place=" + queryEscaped(asked.place);
  if (!asked.edition.empty()) link += "&edition=" + queryEscaped(asked.edition);
  const std::string name = asked.place.empty() ? asked.at : asked.place;
  std::string body = form(asked, site.edition()) + "<p class=\"where\">" + html(name) + ", " +
                     html(isoDay(*day)) + "</p>\n<div class=\"days\">\n";
  for (std::size_t i = 0; i < bestDays.array().size() && i < eventDays.array().size(); ++i)
    body += daySection(bestDays.array()[i], eventDays.array()[i]);
  body += "</div>\n" + belowTheDays(site, asked.edition, where, *day, link, name);
  body += feedLinks(link, host);
  reply.body = document("Fishin' Predictions: " + name + ", " + isoDay(*day), body);
  return reply;
}

}  // namespace qb::serve
