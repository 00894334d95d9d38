// The site with a stand-in for the batch commands: which words a query becomes, what the answers
// carry, and the page made of the commands' JSON. The real commands' bytes are compared end to end
// by serve_test.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "serve/endpoints.h"

namespace qb::serve {
namespace {

// 2027-05-21 15:00 UTC, 11:00 in Vermont.
constexpr std::time_t clockNow = 1810911600;

struct Recorder {
  std::vector<std::vector<std::string>> runs;
  int status = 0;
  std::string out = "bytes",
              err = "quillbrook best: unknown place \"X\"\nTry 'quillbrook best --help'.\n";

  Site site(std::vector<std::string> common = {}) {
    return Site(
        [this](std::span<const std::string> args, std::time_t, std::ostream& o, std::ostream& e) {
          runs.emplace_back(args.begin(), args.end());
          o << out;
          if (status != 0) e << err;
          return status;
        },
        "vt", std::move(common), [] { return clockNow; });
  }
};

TEST(Site, QueriesBecomeTheCommandsWords) {
  using Words = std::vector<std::string>;
  const struct {
    std::string target;
    Words words;
  } cases[] = {
      {"/best.json?place=Montpelier&date=05-21",
       {"best", "--place", "Montpelier", "--date", "05-21", "--json", "--edition", "vt"}},
      {"/best.json?place=Saint+Albans&from=2027-05-01&to=2027-05-07&days=1&top=3&min-stars=2",
       {"best", "--place", "Saint Albans", "--from", "2027-05-01", "--to", "2027-05-07", "--days",
        "--top", "3", "--min-stars", "2", "--json", "--edition", "vt"}},
      {"/best.ics?at=44.2601%2C-72.5754&alarm=30&days=0",
       {"best", "--at", "44.2601,-72.5754", "--alarm", "30", "--from", "2027-05-21", "--to",
        "2027-06-20", "--ics", "--edition", "vt"}},
      {"/events.json?place=Concord&edition=nh&date=today",
       {"events", "--place", "Concord", "--date", "2027-05-21", "--json", "--edition", "nh"}},
      {"/chart.png?place=Montpelier&date=",  // a form's blank field is no field
       {"chart", "--place", "Montpelier", "--date", "2027-05-21", "--png", "-", "--edition", "vt"}},
      {"/best.txt?place=Montpelier&date=05-21&days=1",
       {"best", "--place", "Montpelier", "--date", "05-21", "--days", "--edition", "vt"}},
      {"/month.png?place=Montpelier&month=2027-06",
       {"month", "--place", "Montpelier", "--month", "2027-06", "--png", "-", "--edition", "vt"}},
      {"http://fishing.example.org:8080/best.json?place=Montpelier&date=05-21",
       {"best", "--place", "Montpelier", "--date", "05-21", "--json", "--edition", "vt"}},
      {"/tides.json?place=Newport&edition=ri&from=06-01&to=06-03",
       {"tides", "--place", "Newport", "--from", "06-01", "--to", "06-03", "--json", "--edition",
        "ri"}},
  };
  for (const auto& c : cases) {
    Recorder recorder;
    Site site = recorder.site();
    const HttpReply reply = site.answer({c.target, "h"});
    EXPECT_EQ(reply.status, 200) << c.target;
    ASSERT_EQ(recorder.runs.size(), 1u) << c.target;
    EXPECT_EQ(recorder.runs[0], c.words) << c.target;
  }
}

TEST(Site, RefusesWhatNoCommandTakes) {
  for (const char* target :
       {"/best.json?png=x", "/best.json?profile=/etc/passwd", "/best.json?out=-",
        "/best.json?place=--out", "/best.json?days=yes", "/best.json?place=A&place=B",
        "/best.json?from=2027-01-01&to=2028-02-05", "/best.json?from=today&to=2028-12-31",
        // the shorter forms of dates the commands read count alike
        "/best.json?from=1990-1-1&to=2100-12-31", "/tides.json?from=2027-5-1&to=2028-6-5",
        "/events.json?from=today&to=2028-6-30"}) {
    Recorder recorder;
    Site site = recorder.site();
    EXPECT_EQ(site.answer({target, ""}).status, 400) << target;
    EXPECT_TRUE(recorder.runs.empty()) << target;
  }
}

TEST(Site, AnswersCarryTheCommandsResult) {
  Recorder recorder;
  Site site = recorder.site({"--profile", "p.fil"});
  HttpReply reply = site.answer({"/best.json?place=M&date=2027-05-21", ""});
  EXPECT_EQ(reply.body, "bytes");
  EXPECT_EQ(reply.contentType, "application/json");
  EXPECT_EQ(reply.cacheControl, "public, max-age=86400");  // named dates never change
  EXPECT_TRUE(reply.tagged);
  EXPECT_EQ(recorder.runs.back().back(), "p.fil");
  // Following the clock (today, this year's date, this month): until midnight.
  for (const char* target :
       {"/best.ics?place=M", "/best.json?place=M&date=05-21", "/chart.png?place=M&date=5-21",
        "/best.json?place=M&from=05-21&to=05-22", "/month.json?place=M&month=05",
        "/month.json?place=M", "/?date=05-21", "/"})
    EXPECT_EQ(site.answer({target, ""}).cacheControl, "public, max-age=46800") << target;
  for (const char* target :
       {"/best.json?place=M&date=05-21&year=2027", "/best.json?place=M&from=05-21&to=2027-05-22",
        "/month.json?place=M&month=2027-05", "/?date=2027-05-21"})
    EXPECT_EQ(site.answer({target, ""}).cacheControl, "public, max-age=86400") << target;

  recorder.status = 2;
  reply = site.answer({"/best.json?place=X", ""});
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, "quillbrook best: unknown place \"X\"\n");
  EXPECT_FALSE(reply.tagged);
  recorder.status = 1;
  EXPECT_EQ(site.answer({"/chart.png?place=X", ""}).status, 500);
  EXPECT_EQ(site.answer({"/best.xml?place=X", ""}).status, 404);
}

// Today and its midnight by the commands' clock rule (EST5EDT here), whatever the C library's
// zone says: on a machine kept in UTC, 22:00 in Vermont is still the day before.
TEST(Site, TodayIsTheCommandsToday) {
  struct Case {
    std::time_t now;
    const char* from;
    const char* maxAge;
  };
  const Case cases[] = {
      {1810951200, "2027-05-21", "public, max-age=7200"},   // 2027-05-22 02:00 UTC, 22:00 EDT
      {1804996800, "2027-03-13", "public, max-age=3600"},   // 23:00 EST, before the spring change
      {1805000400, "2027-03-14", "public, max-age=82800"},  // its midnight: a day of 23 hours
      {1825560000, "2027-11-07", "public, max-age=90000"},  // 00:00 EDT, a day of 25 hours
  };
  const char* given = std::getenv("TZ");
  const std::string before = given ? given : "";
  setenv("TZ", "UTC0", 1);  // the C library's zone
  tzset();
  for (const Case& c : cases) {
    Recorder recorder;
    Site utcSite(
        [&recorder](std::span<const std::string> args, std::time_t, std::ostream&, std::ostream&) {
          recorder.runs.emplace_back(args.begin(), args.end());
          return 0;
        },
        "vt", {}, [&c] { return c.now; });
    const HttpReply reply = utcSite.answer({"/best.ics?place=M", ""});
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(recorder.runs[0][4], c.from) << c.now;
    EXPECT_EQ(reply.cacheControl, c.maxAge) << c.now;
  }
  if (given)
    setenv("TZ", before.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(Site, ServedCalendarsAreStampedWithTheirFirstDate) {
  const std::string calendar =
      "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20270102T224813Z\r\nDTSTART:20270518T070600Z\r\n"
      "END:VEVENT\r\nBEGIN:VEVENT\r\nDTSTAMP:20270102T224813Z\r\nEND:VEVENT\r\n";
  EXPECT_EQ(stampedCalendar(calendar, 1810598400),  // 2027-05-18
            "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20270518T000000Z\r\nDTSTART:20270518T070600Z\r\n"
            "END:VEVENT\r\nBEGIN:VEVENT\r\nDTSTAMP:20270518T000000Z\r\nEND:VEVENT\r\n");

  Recorder recorder;
  recorder.out = calendar;
  Site site = recorder.site();
  for (const char* target :
       {"/best.ics?place=M&from=05-18&to=05-20", "/best.ics?place=M&date=2027-05-18",
        "/best.ics?place=M&from=5-18&to=2027-05-19",
        "/best.ics?place=M&from=05-18&to=05-20&year=2027"})
    EXPECT_NE(site.answer({target, ""}).body.find("DTSTAMP:20270518T000000Z"), std::string::npos)
        << target;
  EXPECT_NE(site.answer({"/best.ics?place=M&from=05-18&to=05-20&year=1994", ""})
                .body.find("DTSTAMP:19940518T000000Z"),
            std::string::npos);
  EXPECT_NE(site.answer({"/best.ics?place=M", ""}).body.find("DTSTAMP:20270521T000000Z"),
            std::string::npos);  // the subscription: today's
}

// The page from the commands' JSON, with canned outputs for each command.
struct CannedCommands {
  std::map<std::string, std::string> out;
  std::map<std::string, int> status;

  Site site() {
    return Site(
        [this](std::span<const std::string> args, std::time_t, std::ostream& o, std::ostream& e) {
          o << out[args[0]];
          if (status[args[0]] != 0) e << "quillbrook " << args[0] << ": <b>no</b> & \"such\"\n";
          return status[args[0]];
        },
        "vt", {}, [] { return clockNow; });
  }
};

const char* dayJson = R"([
{"date": "2027-05-21", "stars": 4, "periods": [
  {"start": "2027-05-21T04:36:00-04:00", "peak": "2027-05-21T05:18:00-04:00", "end": "2027-05-21T06:24:00-04:00", "rating": 100.0, "reasons": ["sunrise", "moonset"]}
]},
{"date": "2027-05-22", "stars": 0, "periods": []}
])";
const char* eventsJson = R"([
{"date": "2027-05-21", "sunRise": 5.2968, "sunSet": 20.2784, "moonRise": 0.0, "moonSet": 24.0, "illumination": 92.29, "illuminatedFraction": 0.9854, "nearness": 0.204},
{"date": "2027-05-22", "sunRise": 5.28, "sunSet": 20.29, "moonRise": 22.9, "moonSet": 6.4, "illumination": 90, "illuminatedFraction": 0.95, "nearness": 0.2}
])";

TEST(Page, ShowsTheDaysTheTidesAndTheMonth) {
  CannedCommands commands;
  commands.out = {
      {"best", dayJson},
      {"events", eventsJson},
      {"tides",
       R"({"station": {"id": "8452660", "name": "NEWPORT", "state": "RI", "distanceKm": 2.5},
 "datum": "MLLW", "units": "ft", "source": "NOAA harmonic constants; not for navigation",
 "events": [{"time": "2027-05-21T02:43:00-04:00", "kind": "low", "height": 0.15}]})"},
      {"month", R"({"place": "Newport", "year": 2027, "month": 5,
 "days": [
  {"date": "2027-05-01", "stars": 2, "best": null},
  {"date": "2027-05-02", "stars": 3, "best": {"start": "2027-05-02T04:00:00-04:00", "peak": "2027-05-02T05:00:00-04:00", "end": "2027-05-02T06:10:00-04:00", "rating": 90.0, "reasons": ["sunrise"]}}
 ],
 "ranked": ["2027-05-02"]})"}};
  Site site = commands.site();
  const HttpReply reply = site.answer({"/?place=Newport&edition=ri&date=2027-05-21", "h:8080"});
  ASSERT_EQ(reply.status, 200) << reply.body;
  const std::string& page = reply.body;
  const auto has = [&](const std::string& text) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  };
  has("<h2>Fri 2027-05-21 &middot; <span class=\"stars\" "
      "aria-hidden=\"true\">\u2605\u2605\u2605\u2605"
      "</span> 4 of 4 stars</h2>");
  has("04:36</time>&ndash;<time datetime=\"2027-05-21T06:24:00-04:00\">06:24</time></strong>, "
      "peak 05:18, rating 100.0: sunrise, moonset</li>");
  has("<p>No best period on this date.</p>");
  has("<dd class=\"sunrise\">05:18</dd>");
  has("<dd class=\"moonrise\">none</dd>");  // the commands' no-event values
  has("<dd class=\"moonset\">none</dd>");
  has("<dd class=\"illuminated\">99 %</dd>");
  has("<h2>Tides at NEWPORT (RI, 2.5 km away)</h2>");
  has("2027-05-21 02:43</time> low water, 0.15 ft</li>");
  // 2027-05-01 is a Saturday: six blank days before it, the 2nd on a week of its own.
  has("<tr><td></td><td></td><td></td><td></td><td></td><td></td><td><span class=\"mday\">01</span>"
      "<span class=\"stars\" role=\"img\" aria-label=\"2 of 4 stars\">");
  has("</td></tr>\n<tr><td><span class=\"mday\">02</span>");
  has("<li>Sun 2027-05-02, <span class=\"stars\" aria-hidden=\"true\">");
  has("href=\"/month.png?place=Newport&amp;edition=ri&amp;month=2027-05\"");
  has("href=\"webcal://h:8080/best.ics?place=Newport&amp;edition=ri\"");
  has("<option value=\"ri\" selected>Rhode Island</option>");
  has("type=\"date\" value=\"2027-05-21\"");
  EXPECT_EQ(site.answer({"/?place=Newport&edition=ri&date=5-21", "h:8080"}).body, page)
      << "a date as the commands take it";
}

TEST(Page, EscapesWhatTheRequestAndTheCommandsSay) {
  CannedCommands commands;
  commands.status["best"] = 2;
  Site site = commands.site();
  const HttpReply reply = site.answer({"/?place=%3Cscript%3Ex%3C%2Fscript%3E%22", "evil\"host"});
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body.find("<script"), std::string::npos);
  EXPECT_NE(reply.body.find("value=\"&lt;script&gt;x&lt;/script&gt;&quot;\""), std::string::npos);
  EXPECT_NE(reply.body.find("quillbrook best: &lt;b&gt;no&lt;/b&gt; &amp; &quot;such&quot;"),
            std::string::npos);

  commands.status["best"] = 0;
  commands.out = {{"best", dayJson}, {"events", eventsJson}};
  const std::string page = site.answer({"/?place=Montpelier", "evil\"host"}).body;
  EXPECT_EQ(page.find("webcal:"), std::string::npos);  // no link to a host it cannot name
  EXPECT_EQ(page.find("class=\"tides\""), std::string::npos);
  EXPECT_EQ(page.find("class=\"month\""), std::string::npos);
}

}  // namespace
}  // namespace qb::serve
