#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "command_error.h"
#include "command_output.h"

namespace qb::batch {
namespace {

using Result = testing::CommandResult;
using testing::lines;

Result tides(std::vector<std::string> args) {
  return testing::runCaptured("tides", std::move(args));
}

class TidesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TZ", "EST5EDT", 1); }
};

// One line per high or low water, the header naming the columns, the station's name and
// distance with the datum, units and source on standard error.
TEST_F(TidesCommandTest, LinesOfAPlaceNearAStation) {
  const Result r = tides({"--edition", "ri", "--place", "Newport", "--date", "1994-05-21",
                          "--header", "--times", "hm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "date\ttime\ttide\theight\tstation\n"
            "1994-05-21\t04:40\thigh\t3.48\t8452660\n"
            "1994-05-21\t10:22\tlow\t-0.06\t8452660\n"
            "1994-05-21\t17:18\thigh\t4.28\t8452660\n"
            "1994-05-21\t23:23\tlow\t-0.04\t8452660\n");
  EXPECT_EQ(r.err,
            "quillbrook tides: station 8452660 NEWPORT (RI), 2.5 km from Newport; heights in feet "
            "above MLLW; NOAA harmonic constants; not for navigation\n");
  const Result hours =
      tides({"--edition", "ri", "--place", "Newport", "--date", "1994-05-21", "--units", "m"});
  ASSERT_EQ(lines(hours.out).size(), 4u);
  EXPECT_EQ(lines(hours.out)[0], "1994-05-21\t4.6667\thigh\t1.062\t8452660");
}

// Each time is the clock in force at it: on the day the clock goes forward a high water before
// 02:00 reads in standard time and the later ones in daylight time; in autumn the hour that
// repeats is told apart by the offset.
TEST_F(TidesCommandTest, ClockChangeDaysReadTheClockInForce) {
  const Result spring =
      tides({"--edition", "ri", "--place", "Newport", "--date", "2014-03-09", "--json"});
  ASSERT_EQ(spring.status, 0) << spring.err;
  EXPECT_NE(spring.out.find("\"time\": \"2014-03-09T01:56:00-05:00\", \"kind\": \"high\""),
            std::string::npos)
      << spring.out;
  EXPECT_NE(spring.out.find("-04:00"), std::string::npos);
  const Result lines2014 =
      tides({"--edition", "ri", "--place", "Newport", "--date", "2014-03-09", "--times", "hm"});
  EXPECT_EQ(lines(lines2014.out).front(), "2014-03-09\t01:56\thigh\t2.88\t8452660");
  const Result autumn = tides({"--edition", "ri", "--place", "Newport", "--from", "2026-11-01",
                               "--to", "2026-11-02", "--json"});
  EXPECT_NE(autumn.out.find("\"2026-11-01T01:14:00-04:00\""), std::string::npos) << autumn.out;
  EXPECT_NE(autumn.out.find("-05:00"), std::string::npos);
  // The range is the dates' local days: nothing of 31 October or 3 November.
  EXPECT_EQ(autumn.out.find("2026-10-31"), std::string::npos);
  EXPECT_EQ(autumn.out.find("2026-11-03"), std::string::npos);
}

// On a run whose own clock is another (a server's, in UTC) the times are the place's, as best's
// periods are: a tide and a period at the same instant read the same clock.
TEST_F(TidesCommandTest, TimesAreOnThePlacesClockAsBestsAre) {
  setenv("TZ", "UTC0", 1);
  const std::vector<std::string> newport = {"--edition", "ri",     "--place",
                                            "Newport",   "--date", "2026-07-04"};
  std::vector<std::string> hm = newport;
  hm.insert(hm.end(), {"--times", "hm"});
  EXPECT_EQ(tides(hm).out,
            "2026-07-04\t03:46\tlow\t0.27\t8452660\n"
            "2026-07-04\t10:30\thigh\t3.27\t8452660\n"
            "2026-07-04\t15:50\tlow\t0.51\t8452660\n"
            "2026-07-04\t22:42\thigh\t3.43\t8452660\n");
  EXPECT_EQ(lines(testing::runCaptured("best", hm).out).back(),
            "2026-07-04\t21:36\t22:00\t22:36\t52.5\t4\tmoonrise, high tide");
  std::vector<std::string> json = newport;
  json.push_back("--json");
  EXPECT_NE(tides(json).out.find("\"2026-07-04T22:42:00-05:00\""), std::string::npos);
  EXPECT_NE(testing::runCaptured("best", json).out.find("\"peak\": \"2026-07-04T22:00:00-05:00\""),
            std::string::npos);
}

TEST_F(TidesCommandTest, JsonGivesTheStationOnceThenTheEvents) {
  const Result r =
      tides({"--edition", "nh", "--place", "Portsmouth", "--date", "2026-07-04", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("{\"station\": {\"id\": \"8423745\", \"name\": \"Portsmouth\", \"state\": "
                        "\"NH\", \"distanceKm\": 1.8, \"reference\": \"8418150\"},\n \"datum\": "
                        "\"MLLW\", \"units\": \"ft\", \"source\": \"NOAA harmonic constants; not "
                        "for navigation\",\n \"events\": [\n",
                        0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("{\"time\": \"2026-07-04T"), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 5), "\n ]}\n");
}

// Farther than 10 km from every station, and the Vermont edition: one plain line.
TEST_F(TidesCommandTest, NoStationNearOneLine) {
  const Result far = tides({"--edition", "nh", "--place", "Concord", "--date", "2026-07-04"});
  EXPECT_EQ(far.status, 0);
  EXPECT_EQ(far.out,
            "No tide station within 10 km of Concord: the nearest, Squamscott River RR. Bridge "
            "(8422687), is 52.9 km away.\n");
  const Result vermont = tides({"--place", "Montpelier", "--date", "2026-07-04"});
  EXPECT_EQ(vermont.status, 0);
  EXPECT_EQ(vermont.out, "The Vermont edition has no tides: Vermont has no coast.\n");
  const Result json = tides({"--place", "Montpelier", "--date", "2026-07-04", "--json"});
  EXPECT_EQ(json.out,
            "{\"station\": null, \"note\": \"The Vermont edition has no tides: Vermont has no "
            "coast.\", \"events\": []}\n");
}

// --station picks another of the edition's stations, or the one over the state line that the
// place gets by itself (Westerly, Rhode Island, has Connecticut's Pawcatuck River station).
TEST_F(TidesCommandTest, StationOptionPicksAnother) {
  const Result r = tides(
      {"--edition", "ri", "--place", "Newport", "--date", "2026-07-04", "--station", "8454000"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& line : lines(r.out)) EXPECT_EQ(line.substr(line.size() - 7), "8454000");
  EXPECT_NE(r.err.find("Providence, State Pier no.1 (RI), 3"), std::string::npos) << r.err;
  const std::vector<std::string> westerly = {"--edition", "ri",     "--place",
                                             "Westerly",  "--date", "2026-07-04"};
  const Result own = tides(westerly);
  ASSERT_NE(own.err.find("station 8455189 "), std::string::npos) << own.err;
  std::vector<std::string> named = westerly;
  named.insert(named.end(), {"--station", "8455189"});
  const Result chosen = tides(named);
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(chosen.out, own.out);
}

TEST_F(TidesCommandTest, BadInputOneLineStatus2NothingOnStdout) {
  const std::vector<std::vector<std::string>> cases = {
      {"--edition", "ri", "--place", "Newport", "--date", "2026-07-04", "--station", "123"},
      {"--edition", "ri", "--place", "Newport", "--date", "2026-07-04", "--station", "8461490"},
      {"--place", "Montpelier", "--date", "2026-07-04", "--station", "8452660"},
      {"--edition", "ri", "--place", "Newport", "--date", "2101-01-01"},
      {"--edition", "ri", "--place", "Newport", "--from", "2100-12-30", "--to", "2101-01-02"},
      {"--edition", "ri", "--place", "Newport", "--date", "2026-07-04", "--units", "yd"},
      {"--edition", "ri", "--place", "Newport", "--date", "2026-07-04", "--json", "--header"},
  };
  for (const auto& args : cases) {
    const Result r = tides(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_TRUE(testing::isErrorWithHint(r.err, "tides"));
  }
}

// best gives, at a coastal place, the tide's state at each period's peak: high or low within an
// hour of one, else rising or falling; inland and in Vermont its outputs are as they were.
TEST_F(TidesCommandTest, BestGivesTheTideAtEachPeakOnTheCoast) {
  const Result lines = testing::runCaptured(
      "best", {"--edition", "ri", "--place", "Newport", "--date", "2026-07-04", "--times", "hm"});
  ASSERT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out,
            "2026-07-04\t03:18\t04:48\t06:00\t98.2\t4\tmoon overhead, sunrise, low tide\n"
            "2026-07-04\t09:06\t09:42\t10:30\t61.2\t4\tmoonset, tide rising\n"
            "2026-07-04\t15:36\t16:18\t17:12\t73.1\t4\tmoon underfoot, low tide\n"
            "2026-07-04\t22:36\t23:00\t23:36\t52.5\t4\tmoonrise, high tide\n");
  const Result json = testing::runCaptured(
      "best", {"--edition", "ri", "--place", "Newport", "--date", "2026-07-04", "--json"});
  EXPECT_NE(json.out.find("\"reasons\": [\"moonset\"], \"tide\": \"rising\"}"), std::string::npos)
      << json.out;
  for (const std::vector<std::string>& inland :
       {std::vector<std::string>{"--edition", "nh", "--place", "Concord", "--date", "2026-07-04"},
        std::vector<std::string>{"--place", "Montpelier", "--date", "2026-07-04", "--json"}}) {
    const Result r = testing::runCaptured("best", inland);
    EXPECT_EQ(r.out.find("tide"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace qb::batch
