#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/private/icalendar.h"
#include "command_output.h"
#include "pc/dos_time.h"

namespace qb::batch {
namespace {

using Result = testing::CommandResult;
using testing::lines;

Result best(const std::vector<std::string>& args) { return testing::runCaptured("best", args); }

// One period of the JSON output, its times as written and as instants.
struct JsonPeriod {
  std::string start, peak, end;
  std::int64_t startUtc, peakUtc, endUtc;
  double rating;
  std::string reasons;  // as written: "\"sunrise\", \"moonset\""
};

// "1994-10-30T01:00:00-05:00" as seconds since 1970.
std::int64_t isoInstant(const std::string& t) {
  std::smatch m;
  static const std::regex form(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)([+-])(\d\d):(\d\d))");
  EXPECT_TRUE(std::regex_match(t, m, form)) << t;
  if (m.empty()) return 0;
  auto n = [&](int i) { return std::stoi(m[i].str()); };
  const std::int64_t offset = (n(8) * 3600 + n(9) * 60) * (m[7] == "-" ? -1 : 1);
  return pc::daysFromCivil(n(1), n(2), n(3)) * 86400 + n(4) * 3600 + n(5) * 60 + n(6) - offset;
}

std::vector<JsonPeriod> jsonPeriods(const std::string& json) {
  static const std::regex period(
      R"re(\{"start": "([^"]+)", "peak": "([^"]+)", "end": "([^"]+)", "rating": ([0-9.]+), "reasons": \[("[a-z ]+"(, "[a-z ]+")*)\]\})re");
  std::vector<JsonPeriod> result;
  for (std::sregex_iterator it(json.begin(), json.end(), period), end; it != end; ++it) {
    const std::smatch& m = *it;
    result.push_back({m[1], m[2], m[3], isoInstant(m[1]), isoInstant(m[2]), isoInstant(m[3]),
                      std::stod(m[4]), m[5]});
  }
  return result;
}

class BestCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "EST5EDT", 1);  // the commands are given the zone as the program reads it
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  }
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
};

// The same periods in all three forms: lines in local clock time, JSON with offsets, ICS in UTC.
TEST_F(BestCommandTest, LinesJsonAndIcsShowTheSamePeriods) {
  const std::vector<std::string> place = {"--place",    "Montpelier", "--from",
                                          "1994-05-20", "--to",       "1994-05-23"};
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), place.begin(), place.end());
    return best(extra);
  };
  const Result text = with({"--header", "--times", "hm"});
  const Result json = with({"--json"});
  const Result ics = with({"--ics"});
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_EQ(ics.status, 0) << ics.err;

  const std::vector<std::string> rows = lines(text.out);
  ASSERT_GT(rows.size(), 8u);  // several periods a day
  EXPECT_EQ(rows[0], "date\tstart\tpeak\tend\trating\tstars\treasons");
  const std::vector<JsonPeriod> periods = jsonPeriods(json.out);
  ASSERT_EQ(periods.size(), rows.size() - 1);

  static const std::regex row(
      R"((1994-05-2[0-3])\t(\d\d:\d\d)\t(\d\d:\d\d)\t(\d\d:\d\d)\t([0-9.]+)\t([0-4])\t([a-z ,]+))");
  std::vector<std::string> starts;
  for (std::size_t k = 0; k < periods.size(); ++k) {
    SCOPED_TRACE(rows[k + 1]);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(rows[k + 1], m, row));
    const JsonPeriod& p = periods[k];
    // The peak lies on the line's date; the clock times are the JSON's local ones.
    EXPECT_EQ(p.peak.substr(0, 10), m[1].str());
    EXPECT_EQ(p.start.substr(11, 5), m[2].str());
    EXPECT_EQ(p.peak.substr(11, 5), m[3].str());
    EXPECT_EQ(p.end.substr(11, 5), m[4].str());
    EXPECT_DOUBLE_EQ(p.rating, std::stod(m[5].str()));
    EXPECT_GE(p.rating, 50.0);
    EXPECT_LE(p.rating, 100.0);
    EXPECT_LT(p.startUtc, p.endUtc);
    EXPECT_LE(p.startUtc, p.peakUtc);
    EXPECT_LT(p.peakUtc, p.endUtc);
    starts.push_back(icalUtc(p.startUtc));
  }
  std::vector<std::string> dtstarts;
  for (const std::string& l : lines(ics.out))
    if (l.rfind("DTSTART:", 0) == 0) dtstarts.push_back(l.substr(8, l.size() - 9));  // less CR
  EXPECT_EQ(dtstarts, starts);
}

// On the clock-change days each time carries the offset in force at its own instant.
TEST_F(BestCommandTest, JsonTimesCarryTheOffsetInForce) {
  struct Case {
    const char* date;
    const char* firstStart;  // offsets of the first period's start and peak
    const char* firstPeak;
  } cases[] = {
      {"1994-01-15", "-05:00", "-05:00"},
      {"1994-04-03", "-04:00", "-04:00"},  // from 03:00 on, the whole day is in daylight time
      {"1994-07-01", "-04:00", "-04:00"},
      {"2024-11-03", "-04:00", "-04:00"},  // 01:30 EDT to 01:18 EST, over the hour that repeats
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const Result r = best({"--at", "4416,7235", "--date", c.date, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<JsonPeriod> periods = jsonPeriods(r.out);
    ASSERT_FALSE(periods.empty());
    EXPECT_EQ(periods[0].start.substr(19), c.firstStart);
    EXPECT_EQ(periods[0].peak.substr(19), c.firstPeak);
    for (std::size_t k = 0; k < periods.size(); ++k) {
      EXPECT_LT(periods[k].startUtc, periods[k].endUtc);
      if (k > 0) {
        EXPECT_LE(periods[k - 1].endUtc, periods[k].startUtc);
      }
    }
  }
}

// A period is the same instant whatever zone the run is in or the position is told in: the
// place's times are on its own zone's clock, and the calendar's UTC times follow from that.
TEST_F(BestCommandTest, PeriodsAreTheSameInstantsInEveryZone) {
  auto sunrise = [](const std::vector<std::string>& args) {
    const Result r = best(args);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const JsonPeriod& p : jsonPeriods(r.out))
      if (p.reasons.find("sunrise") != std::string::npos) return p;
    ADD_FAILURE() << "no sunrise period: " << r.out;
    return JsonPeriod{};
  };
  auto dtstarts = [](const std::vector<std::string>& args) {
    std::vector<std::string> starts;
    for (const std::string& l : lines(best(args).out))
      if (l.rfind("DTSTART:", 0) == 0) starts.push_back(l);
    return starts;
  };
  const std::vector<std::string> place = {"--place", "Montpelier", "--date", "2027-05-21"};
  std::vector<std::string> json = place, ics = place;
  json.push_back("--json");
  ics.push_back("--ics");
  const std::string eastern = best(json).out;
  const std::vector<std::string> easternStarts = dtstarts(ics);
  const JsonPeriod easternSunrise = sunrise(json);
  EXPECT_EQ(easternSunrise.start, "2027-05-21T04:36:00-04:00");
  ASSERT_FALSE(easternStarts.empty());

  setenv("TZ", "PST8PDT", 1);  // a run in California: the same daylight rule, other names
  EXPECT_EQ(best(json).out, eastern);
  EXPECT_EQ(dtstarts(ics), easternStarts);
  EXPECT_NE(best(ics).out.find(" UTC-4 at Montpelier"), std::string::npos);
  setenv("TZ", "UTC0", 1);  // a server's: no daylight time, so the clock reads an hour less
  const JsonPeriod utcSunrise = sunrise(json);
  EXPECT_EQ(utcSunrise.start, "2027-05-21T03:36:00-05:00");
  EXPECT_EQ(utcSunrise.startUtc, easternSunrise.startUtc);
  setenv("TZ", "EST5EDT", 1);
  for (const char* at : {"4416,7235,6", "4416,7235,4"}) {
    SCOPED_TRACE(at);
    const JsonPeriod p = sunrise({"--at", at, "--date", "2027-05-21", "--json"});
    EXPECT_EQ(p.startUtc, easternSunrise.startUtc);
    EXPECT_EQ(p.endUtc, easternSunrise.endUtc);
  }
}

TEST_F(BestCommandTest, PeriodAcrossMidnightEndsOnTheNextDate) {
  // The moon overhead late on 23 May 1994: 23:00 to 00:36 the next morning.
  const Result r = best({"--at", "4416,7235", "--date", "1994-05-23", "--json"});
  const std::vector<JsonPeriod> periods = jsonPeriods(r.out);
  ASSERT_FALSE(periods.empty());
  EXPECT_EQ(periods.back().peak.substr(0, 10), "1994-05-23");
  EXPECT_EQ(periods.back().end.substr(0, 10), "1994-05-24");
}

TEST_F(BestCommandTest, DayWithoutAPeriod) {
  // Near the first quarter in January the curve stays under the middle of the scale all day.
  const std::vector<std::string> day = {"--at", "4416,7235", "--date", "1994-01-04"};
  auto with = [&](const char* option) {
    std::vector<std::string> args = day;
    args.push_back(option);
    return best(args);
  };
  EXPECT_EQ(with("--header").out, "date\tstart\tpeak\tend\trating\tstars\treasons\n");
  EXPECT_EQ(with("--json").out,
            "[\n{\"date\": \"1994-01-04\", \"stars\": 0, \"periods\": []}\n]\n");
  EXPECT_EQ(with("--ics").out.find("BEGIN:VEVENT"), std::string::npos);
}

TEST_F(BestCommandTest, IcsLinesAreFoldedCrlfWithStableUids) {
  const std::vector<std::string> args = {"--place", "Montpelier", "--from", "05-01",
                                         "--to",    "05-31",      "--ics"};
  const Result first = best(args), again = best(args);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, again.out);
  std::set<std::string> uids;
  int events = 0;
  std::size_t at = 0;
  while (at < first.out.size()) {
    const std::size_t end = first.out.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a line without CRLF at " << at;
    const std::string line = first.out.substr(at, end - at);
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    if (line.rfind("UID:", 0) == 0) uids.insert(line);
    if (line == "BEGIN:VEVENT") ++events;
    if (line.rfind("DTSTAMP:", 0) == 0) {
      EXPECT_EQ(line, "DTSTAMP:20231114T221320Z");
    }
    at = end + 2;
  }
  EXPECT_GT(events, 60);
  EXPECT_EQ(uids.size(), static_cast<std::size_t>(events));
  EXPECT_NE(first.out.find("UID:19940521-1-4416N07235W@quillbrook\r\n"), std::string::npos);
  EXPECT_EQ(first.out.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:", 0), 0u);
}

// The calendar's stamp is the run's file time, read once with the process's settings:
// SOURCE_DATE_EPOCH's whole non-negative seconds, else the clock of the run.
TEST(BestFileTime, SourceDateEpochIsReadWithTheSettingsAndStampsTheCalendar) {
  const struct {
    const char* epoch;  // nullptr: unset
    std::optional<std::int64_t> fileTime;
  } cases[] = {{"1700000000", 1700000000}, {"0", 0},
               {nullptr, std::nullopt},    {"", std::nullopt},
               {"-5", std::nullopt},       {"17x", std::nullopt}};
  for (const auto& c : cases) {
    if (c.epoch)
      setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    else
      unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(batch::processSettings().fileTime, c.fileTime) << (c.epoch ? c.epoch : "unset");
  }
  unsetenv("SOURCE_DATE_EPOCH");
  // Given in the settings, the time stamps the calendar whatever the environment says.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  const std::vector<std::string> args = {"best",   "--place",    "Montpelier",
                                         "--date", "1994-05-21", "--ics"};
  for (const auto& [fileTime, stamp] :
       {std::pair{std::optional<std::int64_t>(86400), "DTSTAMP:19700102T000000Z\r\n"},
        std::pair{std::optional<std::int64_t>(), "DTSTAMP:19940615T120000Z\r\n"}}) {
    std::ostringstream out, err;
    ASSERT_EQ(
        batch::run(args, out, err, {pc::parseTimeZone("EST5EDT"), testing::commandClock, fileTime}),
        0)
        << err.str();
    EXPECT_NE(out.str().find(stamp), std::string::npos) << out.str();
  }
  unsetenv("SOURCE_DATE_EPOCH");
}

TEST(ICalendar, LongLinesFoldWithoutSplittingCharacters) {
  std::string value;
  for (int i = 0; i < 40; ++i) value += "é,";  // two octets each, and a comma to escape
  const std::string line = icalLine("DESCRIPTION", icalText(value + "\nend;"));
  std::string unfolded;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = line.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string part = line.substr(at, end - at);
    EXPECT_LE(part.size(), 75u);
    if (at > 0) {
      ASSERT_EQ(part[0], ' ');
      EXPECT_NE(static_cast<unsigned char>(part[1]) & 0xC0, 0x80) << "split character";
    }
    unfolded += at > 0 ? part.substr(1) : part;
    at = end + 2;
  }
  std::string expected = "DESCRIPTION:";
  for (int i = 0; i < 40; ++i) expected += "é\\,";
  EXPECT_EQ(unfolded, expected + "\\nend\\;");
}

TEST_F(BestCommandTest, BadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--at", "4416,7235", "--date", "05-21", "--json", "--ics"}, "not both"},
      {{"--at", "4416,7235", "--date", "05-21", "--ics", "--header"}, "--header and --times"},
      {{"--at", "4416,7235", "--date", "05-21", "--times", "minutes"}, "unknown --times"},
      {{"--date", "05-21"}, "--place"},
      {{"--at", "4416,7235", "--date", "05-21", "--png", "x"}, "unknown option '--png'"},
      {{"--at", "4416,7235", "--date", "05-21", "--days", "--json"}, "--days is for"},
      {{"--at", "4416,7235", "--date", "05-21", "--alarm", "30"}, "--alarm is for --ics"},
      {{"--at", "4416,7235", "--date", "05-21", "--ics", "--alarm", "1441"}, "0 to 1440"},
      {{"--at", "4416,7235", "--date", "05-21", "--ics", "--alarm", "-5"}, "0 to 1440"},
      {{"--at", "4416,7235", "--date", "05-21", "--top", "0"}, "from 1 on"},
      {{"--at", "4416,7235", "--date", "05-21", "--top", "x"}, "from 1 on"},
      {{"--at", "4416,7235", "--date", "05-21", "--min-stars", "5"}, "from 0 to 4"},
      {{"--at", "4416,7235", "--date", "05-21", "--min-stars"}, "--min-stars needs"},
  };
  for (const Case& c : cases) {
    const Result r = best(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("quillbrook best: ", 0), 0u) << r.err;
  }
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> result;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) result.push_back(f);
  if (!line.empty() && line.back() == '\t') result.emplace_back();
  return result;
}

// One line a date, its best period's (the highest rating, the first of equal ones); HH:MM
// unless --times hours asks for decimal hours, and a date without a period reads 0 stars and
// --:--.
TEST_F(BestCommandTest, DayLinesGiveEachDateItsBestPeriod) {
  const std::vector<std::string> dates = {"--at",       "4416,7235", "--from",
                                          "1994-01-02", "--to",      "1994-01-04"};
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), dates.begin(), dates.end());
    return best(extra).out;
  };
  const std::vector<std::string> rows = lines(with({"--days", "--header"}));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "date\tstars\tstart\tpeak\tend\trating\treasons");
  EXPECT_EQ(rows[3], "1994-01-04\t0\t--:--\t--:--\t--:--\t-\t");
  for (const int row : {1, 2}) {
    std::vector<std::string> best;
    for (const std::string& line : lines(with({}))) {
      const std::vector<std::string> f = fields(line);
      if (f[0] == rows[row].substr(0, 10) && (best.empty() || std::stod(f[4]) > std::stod(best[4])))
        best = f;
    }
    ASSERT_FALSE(best.empty()) << rows[row];
    EXPECT_EQ(fields(rows[row]), (std::vector<std::string>{best[0], best[5], best[1], best[2],
                                                           best[3], best[4], best[6]}));
    EXPECT_TRUE(std::regex_match(best[1], std::regex(R"(\d\d:\d\d)"))) << best[1];
  }
  EXPECT_TRUE(std::regex_match(lines(with({"--days", "--times", "hours"}))[0],
                               std::regex(R"(1994-01-02\t\d\t\d+\.\d{4}\t\d+\.\d{4}\t.*)")));
}

// --top ranks the dates by their best period's rating, the earlier date first between equal
// ones, in every form; --min-stars keeps the dates of that many stars or more.
TEST_F(BestCommandTest, TopAndMinStarsChooseTheDates) {
  const std::vector<std::string> may = {"--place",    "Montpelier", "--from",
                                        "2027-05-01", "--to",       "2027-05-31"};
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), may.begin(), may.end());
    const Result r = best(extra);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  struct Day {
    std::string date;
    int stars;
    double rating;
  };
  auto parse = [](const std::string& out) {
    std::vector<Day> result;
    static const std::regex row(R"((\S+)\t(\d)\t\S+\t\S+\t\S+\t(\S+)\t.*)");
    for (const std::string& l : lines(out)) {
      std::smatch m;
      EXPECT_TRUE(std::regex_match(l, m, row)) << l;
      if (!m.empty())
        result.push_back({m[1], std::stoi(m[2]), m[3] == "-" ? 0.0 : std::stod(m[3])});
    }
    return result;
  };
  const std::vector<Day> all = parse(with({"--days"}));
  ASSERT_EQ(all.size(), 31u);
  std::vector<Day> ranked = all;
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Day& a, const Day& b) { return a.rating > b.rating; });
  const std::vector<Day> top = parse(with({"--days", "--top", "7"}));
  ASSERT_EQ(top.size(), 7u);
  for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].date, ranked[i].date) << i;
  // May 2027 has more than seven days at the top of the scale: a tie, broken by the date.
  EXPECT_EQ(top.back().rating, top.front().rating);
  EXPECT_TRUE(std::is_sorted(top.begin(), top.end(),
                             [](const Day& a, const Day& b) { return a.date < b.date; }));

  const std::vector<Day> four = parse(with({"--days", "--min-stars", "4"}));
  EXPECT_EQ(static_cast<long>(four.size()),
            std::count_if(all.begin(), all.end(), [](const Day& d) { return d.stars >= 4; }));
  for (const Day& d : four) EXPECT_EQ(d.stars, 4);
  // The same dates in the other forms.
  std::set<std::string> fourDates;
  for (const Day& d : four) fourDates.insert(d.date);
  std::set<std::string> inLines, inJson, inIcs;
  for (const std::string& l : lines(with({"--min-stars", "4"}))) inLines.insert(l.substr(0, 10));
  static const std::regex jsonDate(R"re("date": "([0-9-]+)")re");
  const std::string json = with({"--json", "--min-stars", "4"});
  for (std::sregex_iterator it(json.begin(), json.end(), jsonDate), end; it != end; ++it)
    inJson.insert((*it)[1]);
  for (const std::string& l : lines(with({"--ics", "--min-stars", "4"})))
    if (l.rfind("UID:", 0) == 0)
      inIcs.insert(l.substr(4, 4) + "-" + l.substr(8, 2) + "-" + l.substr(10, 2));
  EXPECT_EQ(inLines, fourDates);
  EXPECT_EQ(inJson, fourDates);
  EXPECT_EQ(inIcs, fourDates);
  EXPECT_EQ(with({"--days", "--top", "7", "--min-stars", "4"}), with({"--days", "--top", "7"}));

  // Over a range rated in several blocks the ranking is the whole range's, and ratings equal
  // as printed are equal: the earlier date first between them.
  const std::vector<std::string> years = {"--place", "Montpelier", "--from", "1994-01-01",
                                          "--to",    "2000-12-31", "--days"};
  const std::vector<Day> longAll = parse(best(years).out);
  ASSERT_EQ(longAll.size(), 2557u);
  std::vector<Day> longRanked = longAll;
  std::stable_sort(longRanked.begin(), longRanked.end(),
                   [](const Day& a, const Day& b) { return a.rating > b.rating; });
  std::vector<std::string> topYears = years;
  topYears.insert(topYears.end(), {"--top", "1000"});
  const std::vector<Day> longTop = parse(best(topYears).out);
  ASSERT_EQ(longTop.size(), 1000u);
  EXPECT_TRUE(std::any_of(longTop.begin(), longTop.end(), [](const Day& d) {
    return d.date >= "1999-08-11";  // the second block's first date
  }));
  for (std::size_t i = 0; i < longTop.size(); ++i) {
    ASSERT_EQ(longTop[i].rating, longRanked[i].rating) << i;
    ASSERT_EQ(longTop[i].date, longRanked[i].date) << i;
  }
  // The stars read from the printed rating: 62.5 is two, 87.5 four.
  for (const Day& d : longAll) {
    const int stars =
        d.rating < 50.0 ? 0 : std::min(4, 1 + static_cast<int>((d.rating - 50.0) / 12.5));
    ASSERT_EQ(d.stars, stars) << d.date << " " << d.rating;
  }
}

}  // namespace
}  // namespace qb::batch
