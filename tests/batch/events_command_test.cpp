#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "command_error.h"
#include "command_output.h"
#include "common/place.h"
#include "pc/dos_time.h"
#include "places/place_lookup.h"

namespace qb::batch {
namespace {

using Result = testing::CommandResult;
using testing::lines;

Result events(const std::vector<std::string>& args) { return testing::runCaptured("events", args); }

class EventsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "EST5EDT", 1);  // the commands are given the zone as the program reads it
  }
};

TEST_F(EventsCommandTest, OneDateOneTabSeparatedLine) {
  // 7:26.3, 16:21.8, 20:55.7, 9:26.0 and 74.5 % for January 1 at 44 16' N, 72 35' W.
  const Result r = events({"--at", "4416,7235", "--date", "01-01"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "1994-01-01\t7.4380\t16.3639\t20.9285\t9.4335\t74.51\t0.619\n");
}

TEST_F(EventsCommandTest, RangesCrossMonthsAndShowSentinels) {
  const Result r = events({"--from", "01-30", "--to", "02-04", "--at", "4416,7235,5"});
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> got = lines(r.out);
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].substr(0, 11), "1994-01-30\t");
  EXPECT_EQ(got[2].substr(0, 11), "1994-02-01\t");
  EXPECT_EQ(got[5].substr(0, 11), "1994-02-04\t");

  const std::vector<std::string> year =
      lines(events({"--at", "4416,7235", "--from", "01-01", "--to", "12-31"}).out);
  EXPECT_EQ(year.size(), 365u);
  EXPECT_EQ(year[3], "1994-01-04\t7.4377\t16.4110\t0.0000\t10.8983\t52.91\t0.700");  // no moonrise
}

// A long range is computed on several threads at once: each of its lines must be what the
// date gives alone.
TEST_F(EventsCommandTest, ALongRangeGivesEachDatesOwnLine) {
  const std::vector<std::string> year =
      lines(events({"--at", "4416,7235", "--from", "1994-01-01", "--to", "1995-01-31"}).out);
  ASSERT_EQ(year.size(), 396u);
  for (const std::string& line : year) {
    const std::string date = line.substr(0, 10);
    EXPECT_EQ(events({"--at", "4416,7235", "--date", date}).out, line + "\n");
  }
}

TEST_F(EventsCommandTest, DaylightTimeComesFromTheTimeLibrary) {
  const std::string apr3 = events({"--at", "4416,7235", "--date", "04-03"}).out;
  EXPECT_EQ(apr3.substr(0, 17), "1994-04-03\t6.4707");  // daylight time from that day on
  setenv("TZ", "EST5", 1);
  EXPECT_EQ(events({"--at", "4416,7235", "--date", "04-03"}).out.substr(0, 17),
            "1994-04-03\t5.4707");
  setenv("TZ", "EST5EDT", 1);
}

TEST_F(EventsCommandTest, YearOptionChoosesEditionYear) {
  const Result leap = events({"--year", "1996", "--at", "4416,7235", "--date", "02-29"});
  EXPECT_EQ(leap.status, 0);
  EXPECT_EQ(leap.out.substr(0, 11), "1996-02-29\t");
  // A year past the 32-bit clock works the same way.
  const Result late = events({"--at", "4416,7235", "--date", "07-04", "--year", "2090"});
  EXPECT_EQ(late.status, 0);
  EXPECT_EQ(late.out.substr(0, 11), "2090-07-04\t");
}

TEST_F(EventsCommandTest, JsonHoldsTheSameFields) {
  const Result r = events({"--at", "4416,7235", "--from", "01-01", "--to", "01-02", "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "[\n"
            "{\"date\": \"1994-01-01\", \"sunRise\": 7.4380, \"sunSet\": 16.3639, "
            "\"moonRise\": 20.9285, \"moonSet\": 9.4335, \"illumination\": 74.51, "
            "\"illuminatedFraction\": 0.8481, \"nearness\": 0.619},\n"
            "{\"date\": \"1994-01-02\", \"sunRise\": 7.4386, \"sunSet\": 16.3790, "
            "\"moonRise\": 22.1196, \"moonSet\": 9.9227, \"illumination\": 67.36, "
            "\"illuminatedFraction\": 0.7594, \"nearness\": 0.656}\n"
            "]\n");
}

TEST_F(EventsCommandTest, PolarDaysPrintSentinels) {
  const std::vector<std::string> june =
      lines(events({"--at", "7000,-1500,-1", "--from", "06-10", "--to", "06-30"}).out);
  ASSERT_EQ(june.size(), 21u);
  for (const std::string& line : june) {
    EXPECT_EQ(line.substr(10, 16), "\t0.0000\t24.0000\t") << line;
  }
}

// A year at three places against what the program printed before it read each event's clock
// at its instant and kept events near midnight: every line is the same to the digit, but on
// the two dates the clock changes and where an event in the first or last minutes of a date
// was lost (the sentinel then, now a time within six minutes of midnight).
TEST_F(EventsCommandTest, OtherDatesPrintAsBefore) {
  const char* const clockChanges[] = {"1994-04-03", "1994-10-30"};
  int recovered = 0;
  for (const char* place : {"Alburg", "Bennington", "Canaan"}) {
    std::ifstream before(std::string(QB_SOURCE_DIR "/tests/golden/events/") + place +
                         "_1994_before_clock_fixes.tsv");
    ASSERT_TRUE(before) << place;
    std::stringstream text;
    text << before.rdbuf();
    const std::vector<std::string> was = lines(text.str());
    const std::vector<std::string> now =
        lines(events({"--place", place, "--from", "01-01", "--to", "12-31"}).out);
    ASSERT_EQ(now.size(), was.size()) << place;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == was[i] || now[i].substr(0, 10) == clockChanges[0] ||
          now[i].substr(0, 10) == clockChanges[1])
        continue;
      std::istringstream a(was[i]), b(now[i]);
      std::string date;
      a >> date;
      b >> date;
      for (int field = 0; field < 6; ++field) {
        double old = 0.0, value = 0.0;
        a >> old;
        b >> value;
        if (old == value) continue;
        const bool sentinel = (field == 0 || field == 2) ? old == 0.0 : old == 24.0;
        EXPECT_TRUE(field < 4 && sentinel && std::min(value, 24.0 - value) < 0.1)
            << place << " " << date << " field " << field << ": " << old << " now " << value;
        ++recovered;
      }
    }
  }
  EXPECT_GT(recovered, 0);
}

TEST_F(EventsCommandTest, PlaceByNameUsesItsPosition) {
  const PlaceLookup burlington = lookupPlace(placeDatabase, "Burlington");
  ASSERT_TRUE(burlington.found) << burlington.error;
  const std::string at = std::to_string(burlington.place.latitude) + "," +
                         std::to_string(burlington.place.longitude) + "," +
                         std::to_string(burlington.place.timeZone);
  const Result byName = events({"--place", "burlington", "--date", "05-17"});
  EXPECT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out, events({"--at", at, "--date", "05-17"}).out);
}

TEST_F(EventsCommandTest, BadArgumentsGiveOneLineAndStatus2) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--at", "9900,7235", "--date", "01-01"}, "beyond 89 degrees"},
      {{"--at", "4475,7235", "--date", "01-01"}, "75 minutes"},
      {{"--at", "4416,7275", "--date", "01-01"}, "75 minutes"},
      {{"--at", "4416,18100", "--date", "01-01"}, "beyond 180 degrees"},
      {{"--at", "4416", "--date", "01-01"}, "LAT,LON"},
      {{"--at", "44x6,7235", "--date", "01-01"}, "not a DegMin"},
      {{"--at", "4416,7235,13", "--date", "01-01"}, "zone"},
      {{"--at", "4416,7235,", "--date", "01-01"}, "zone"},
      {{"--at", "4416,7235", "--date", "02-29"}, "does not exist in 1994"},
      {{"--at", "4416,7235", "--date", "04-31"}, "does not exist"},
      {{"--at", "4416,7235", "--date", "13-01"}, "does not exist"},
      {{"--at", "4416,7235", "--date", "00-10"}, "does not exist"},
      {{"--at", "4416,7235", "--date", "1-1-1"}, "MM-DD"},
      {{"--at", "4416,7235", "--from", "03-01", "--to", "02-01"}, "backwards"},
      {{"--at", "4416,7235", "--from", "03-01"}, "--to"},
      {{"--at", "4416,7235", "--date", "03-01", "--to", "03-05"}, "not both"},
      {{"--at", "4416,7235", "--date", "01-01", "--year", "1989"}, "1990 to 2100"},
      {{"--at", "4416,7235", "--date"}, "--date needs"},
      {{"--date", "01-01"}, "--place NAME or --at"},
      {{"--place", "Burlington", "--at", "4416,7235", "--date", "01-01"}, "either"},
      {{"--place", "Nowhere Particular", "--date", "01-01"}, "unknown place"},
      {{"--place", "Mill Village", "--date", "01-01"}, "Mill Village, Orleans H-N"},
      {{"--at", "4416,7235", "--date", "01-01", "--csv"}, "unknown option"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    const Result r = events(c.args);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << "-> " << r.err;
    EXPECT_EQ(r.err.rfind("quillbrook events: ", 0), 0u) << shown;
    EXPECT_TRUE(testing::isErrorWithHint(r.err, "events")) << shown;
  }
}

TEST_F(EventsCommandTest, PositionsAsMapsWriteThem) {
  // 44 deg 16' N, 72 deg 35' W in every accepted form gives the same lines.
  const std::string want = events({"--at", "4416,7235", "--date", "01-01"}).out;
  for (const char* at : {"44.2667,-72.5833", "44.2667N,72.5833W", "44.2667n, 72.5833w,5",
                         "+44.27,-72.58", "4416,7235,5"}) {
    const Result r = events({"--at", at, "--date", "01-01"});
    EXPECT_EQ(r.status, 0) << at << ": " << r.err;
    EXPECT_EQ(r.out, want) << at;
  }
  // The nearest minute, carried into the degrees; south and east as the other letters.
  const Result rounded = events({"--at", "44.99999,-72.99999", "--date", "01-01"});
  EXPECT_EQ(rounded.status, 0) << rounded.err;
  EXPECT_EQ(rounded.out, events({"--at", "4500,7300", "--date", "01-01"}).out);
  const Result southEast = events({"--at", "33.9249S,18.4241E,-2", "--date", "01-01"});
  EXPECT_EQ(southEast.status, 0) << southEast.err;
  EXPECT_EQ(southEast.out, events({"--at", "-3355,-1825,-2", "--date", "01-01"}).out);
}

TEST_F(EventsCommandTest, PositionsThatCannotBeRightAreRefused) {
  struct Case {
    const char* at;
    const char* says;
  };
  const Case cases[] = {
      {"4415,-7234", "148 degrees from the meridian of zone 5 (75 W)"},  // DegMin minus is east
      {"44.2601,72.5754", "from the meridian"},                          // a map's east
      {"44.26,-72.5,-5", "from the meridian of zone -5 (75 E)"},
      {"89.5,-72.5", "beyond 89 degrees"},
      {"-8930,7235", "beyond 89 degrees"},
      {"44.26,-181.0", "beyond 180 degrees"},
      {"44.2.6,-72.5", "not decimal degrees"},
      {"44.,-72.5", "not decimal degrees"},
      {".5,-72.5", "not decimal degrees"},
      {"44.26N,-72.5W", "not decimal degrees"},
      {"44.26E,72.5W", "not decimal degrees"},
      {"44.26,72.5N", "not decimal degrees"},
      {",-72.5", "not decimal degrees"},
      {"44.26,-72.5,x", "zone"},
      {"44.26;-72.5", "LAT,LON"},
      // whole degrees written short are never taken for minutes: both forms are shown
      {"44,-72", "for whole degrees write 4400,7200 (DegMin, west positive) or 44.0,-72.0"},
      {"4416,72", "for whole degrees write"},
  };
  for (const Case& c : cases) {
    const Result r = events({"--at", c.at, "--date", "01-01"});
    EXPECT_EQ(r.status, 2) << c.at;
    EXPECT_EQ(r.out, "") << c.at;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.at << " -> " << r.err;
    EXPECT_TRUE(testing::isErrorWithHint(r.err, "events")) << c.at;
  }
}

TEST_F(EventsCommandTest, FullDatesCarryTheirYearAndMayCrossIt) {
  EXPECT_EQ(events({"--at", "4416,7235", "--date", "1996-02-29"}).out.substr(0, 11),
            "1996-02-29\t");
  const std::vector<std::string> got =
      lines(events({"--at", "4416,7235", "--from", "1994-12-30", "--to", "1995-01-02"}).out);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1].substr(0, 11), "1994-12-31\t");
  EXPECT_EQ(got[2] + "\n", events({"--at", "4416,7235", "--date", "01-01", "--year", "1995"}).out);
  // A date without its year takes the full date's, unless --year names one.
  EXPECT_EQ(
      lines(events({"--at", "4416,7235", "--from", "2000-02-28", "--to", "03-01"}).out).size(), 3u);
  EXPECT_EQ(events({"--at", "4416,7235", "--date", "07-04", "--year", "2001"}).out.substr(0, 5),
            "2001-");

  // Today is the run's clock's date in its zone.
  EXPECT_EQ(events({"--at", "4416,7235", "--date", "today"}).out,
            events({"--at", "4416,7235", "--date", "1994-06-15"}).out);

  struct Case {
    std::vector<std::string> dates;
    const char* says;
  };
  const Case cases[] = {
      {{"--date", "1995-02-29"}, "1995-02-29 does not exist"},
      {{"--date", "1989-12-31"}, "not MM-DD, YYYY-MM-DD or today"},
      {{"--date", "94-12-31"}, "not MM-DD, YYYY-MM-DD or today"},
      {{"--date", "1994-1231"}, "not MM-DD, YYYY-MM-DD or today"},
      {{"--date", "Today"}, "not MM-DD, YYYY-MM-DD or today"},
      {{"--from", "1995-01-01", "--to", "1994-12-31"}, "backwards"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--at", "4416,7235"};
    args.insert(args.end(), c.dates.begin(), c.dates.end());
    const Result r = events(args);
    EXPECT_EQ(r.status, 2) << c.dates[1];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.dates[1] << " -> " << r.err;
  }
}

TEST_F(EventsCommandTest, HeaderAndClockTimes) {
  const Result r = events(
      {"--at", "4416,7235", "--from", "01-03", "--to", "01-04", "--header", "--times", "hm"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> got = lines(r.out);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "date\tsunRise\tsunSet\tmoonRise\tmoonSet\tillumination\tnearness");
  EXPECT_EQ(got[2], "1994-01-04\t07:26\t16:25\t--:--\t10:54\t52.91\t0.700");  // no moonrise
  // Beyond the polar circle the Sun neither rises nor sets.
  EXPECT_EQ(
      events({"--at", "7000,-1500,-1", "--date", "06-21", "--times", "hm"}).out.substr(10, 13),
      "\t--:--\t--:--\t");

  EXPECT_NE(events({"--at", "4416,7235", "--date", "01-01", "--times", "minutes"})
                .err.find("hours or hm"),
            std::string::npos);
  EXPECT_EQ(events({"--at", "4416,7235", "--date", "01-01", "--json", "--header"}).status, 2);
}

TEST_F(EventsCommandTest, HelpShowsTheCommandsOwnUsage) {
  const Result r = events({"--place", "Nowhere", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("Usage: quillbrook events ", 0), 0u);
  EXPECT_NE(r.out.find("--times hours|hm"), std::string::npos);
}

}  // namespace
}  // namespace qb::batch
