// The site with a stand-in for the batch commands: which words a query becomes, and what the
// answers carry. The real commands' bytes are compared end to end by serve_test.py.
#include <gtest/gtest.h>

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
  std::string out = "bytes", err = "quillbrook best: unknown place \"X\"\n";

  Site site(std::vector<std::string> common = {}) {
    setenv("TZ", "EST5EDT", 1);  // the site's today is Vermont's
    tzset();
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
       {"best", "--place", "Saint Albans", "--from", "2027-05-01", "--to", "2027-05-07",
        "--days", "--top", "3", "--min-stars", "2", "--json", "--edition", "vt"}},
      {"/best.ics?at=44.2601%2C-72.5754&alarm=30&days=0",
       {"best", "--at", "44.2601,-72.5754", "--alarm", "30", "--from", "2027-05-21", "--to",
        "2027-06-20", "--ics", "--edition", "vt"}},
      {"/events.json?place=Concord&edition=nh&date=today",
       {"events", "--place", "Concord", "--date", "2027-05-21", "--json", "--edition", "nh"}},
      {"/chart.png?place=Montpelier&date=",  // a form's blank field is no field
       {"chart", "--place", "Montpelier", "--date", "2027-05-21", "--png", "-", "--edition",
        "vt"}},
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
        "/best.json?from=2027-01-01&to=2028-02-05", "/best.json?from=today&to=2028-12-31"}) {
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
  reply = site.answer({"/best.ics?place=M", ""});  // follows the clock: until midnight
  EXPECT_EQ(reply.cacheControl, "public, max-age=46800");

  recorder.status = 2;
  reply = site.answer({"/best.json?place=X", ""});
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, recorder.err);
  EXPECT_FALSE(reply.tagged);
  recorder.status = 1;
  EXPECT_EQ(site.answer({"/chart.png?place=X", ""}).status, 500);
  EXPECT_EQ(site.answer({"/best.xml?place=X", ""}).status, 404);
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
  for (const char* target : {"/best.ics?place=M&from=05-18&to=05-20",
                             "/best.ics?place=M&date=2027-05-18", "/best.ics?place=M&from=5-18&to=2027-05-19",
                             "/best.ics?place=M&from=05-18&to=05-20&year=2027"})
    EXPECT_NE(site.answer({target, ""}).body.find("DTSTAMP:20270518T000000Z"), std::string::npos)
        << target;
  EXPECT_NE(site.answer({"/best.ics?place=M&from=05-18&to=05-20&year=1994", ""})
                .body.find("DTSTAMP:19940518T000000Z"),
            std::string::npos);
  EXPECT_NE(site.answer({"/best.ics?place=M", ""}).body.find("DTSTAMP:20270521T000000Z"),
            std::string::npos);  // the subscription: today's
}

}  // namespace
}  // namespace qb::serve
