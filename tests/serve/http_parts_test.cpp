// The pieces of the HTTP side: the query's parser, entity tags, the log line, the day counts,
// the JSON reader.
#include <gtest/gtest.h>

#include "serve/http_server.h"
#include "serve/private/access_log.h"
#include "serve/private/day_count.h"
#include "serve/private/json_value.h"
#include "serve/query.h"

namespace qb::serve {
namespace {

TEST(Query, ParsesWhatFormsSend) {
  std::string error;
  std::optional<Query> q = parseQuery("/best.json?place=Saint+Albans&at=44.2%2C-72.5&date=", error);
  ASSERT_TRUE(q) << error;
  EXPECT_EQ(q->path, "/best.json");
  EXPECT_EQ(q->get("place"), "Saint Albans");
  EXPECT_EQ(q->get("at"), "44.2,-72.5");
  EXPECT_EQ(q->get("date"), std::nullopt);  // blank: not given
  EXPECT_EQ(q->parameters.size(), 3u);
  q = parseQuery("/", error);
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->parameters.empty());
  q = parseQuery("/?", error);
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->parameters.empty());
}

TEST(Query, RefusesWhatNoFormSends) {
  std::string many = "/?";
  for (int i = 0; i < 51; ++i) many += (i ? "&p" : "p") + std::to_string(i) + "=1";
  const struct {
    std::string target, error;
  } cases[] = {
      {"/?place", "malformed query parameter 'place'"},
      {"/?=x", "malformed query parameter '=x'"},
      {"/?a=1&", "malformed query parameter ''"},
      {"/?a=%4", "malformed query parameter 'a=%4'"},
      {"/?a=%g1", "malformed query parameter 'a=%g1'"},
      {"/?a=x%0Ay", "malformed query parameter 'a=x%0Ay'"},
      {"/?a=%7F", "malformed query parameter 'a=%7F'"},
      {"/?a=1&a=2", "query parameter 'a' given twice"},
      {many, "more than 50 query parameters"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseQuery(c.target, error)) << c.target;
    EXPECT_EQ(error, c.error) << c.target;
  }
  std::string error;
  EXPECT_TRUE(parseQuery(many.substr(0, many.rfind('&')), error)) << "50 parameters";
}

TEST(Query, EscapesValuesForLinks) {
  EXPECT_EQ(queryEscaped("Saint Albans, Franklin A-G&x"), "Saint%20Albans%2C%20Franklin%20A-G%26x");
  std::string error;
  EXPECT_EQ(parseQuery("/?p=" + queryEscaped("a&b=c d%"), error)->get("p"), "a&b=c d%");
}

TEST(EntityTag, MatchesIfNoneMatchLists) {
  const std::string tag = entityTag("body");
  EXPECT_NE(tag, entityTag("body2"));
  EXPECT_EQ(tag, entityTag("body"));
  EXPECT_TRUE(tagMatches(tag, tag));
  EXPECT_TRUE(tagMatches("\"a\", W/" + tag, tag));
  EXPECT_TRUE(tagMatches("*", tag));
  EXPECT_FALSE(tagMatches("", tag));
  EXPECT_FALSE(tagMatches("\"a\"", tag));
}

TEST(AccessLog, WritesTheCommonLogFormat) {
  EXPECT_EQ(
      commonLogLine({"127.0.0.1", 1810911600, "GET /best.json?place=M HTTP/1.1", 200, 854}),
      "127.0.0.1 - - [21/May/2027:15:00:00 +0000] \"GET /best.json?place=M HTTP/1.1\" 200 854\n");
  EXPECT_EQ(commonLogLine({"::1", 0, "GET /\x1b[2J\"\\ HTTP/1.1", 304, 0}),
            "::1 - - [01/Jan/1970:00:00:00 +0000] \"GET /\\x1B[2J\\x22\\x5C HTTP/1.1\" 304 -\n");
}

TEST(DayCount, CountsAcrossYearsAndLeapDays) {
  EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(dayNumber({2027, 5, 21}) - dayNumber({2026, 5, 21}), 365);
  EXPECT_EQ(isoDay(addDays({2028, 2, 28}, 1)), "2028-02-29");
  EXPECT_EQ(isoDay(addDays({2027, 12, 31}, 1)), "2028-01-01");
  EXPECT_EQ(isoDay(addDays({2027, 5, 21}, 30)), "2027-06-20");
  EXPECT_FALSE(parseIsoDay("2027-02-29"));
  EXPECT_FALSE(parseIsoDay("2027-5-21"));
  EXPECT_TRUE(parseIsoDay("2028-02-29"));
  EXPECT_EQ(isoDay(*parseCommandDay("5-2", 1994)), "1994-05-02");
  EXPECT_FALSE(parseCommandDay("13-01", 1994));
}

TEST(JsonValue, ReadsTheCommandsOutput) {
  JsonValue v;
  ASSERT_TRUE(
      parseJson("[\n{\"date\": \"2027-05-21\", \"stars\": 4, \"periods\": [\n  {\"rating\": 85.4, "
                "\"reasons\": [\"moon overhead\", \"a\\\"b\\u00e9\"]}\n], \"x\": [true, false, "
                "null, -1e2]}\n]\n",
                v));
  const JsonValue& day = v.array().at(0);
  EXPECT_EQ(day["date"].string(), "2027-05-21");
  EXPECT_EQ(day["stars"].number(), 4);
  EXPECT_EQ(day["periods"].array()[0]["rating"].number(), 85.4);
  EXPECT_EQ(day["periods"].array()[0]["reasons"].array()[1].string(), "a\"b\xc3\xa9");
  EXPECT_EQ(day["x"].array()[3].number(), -100);
  EXPECT_EQ(day["missing"]["deeper"].number(7), 7);
  ASSERT_TRUE(parseJson("\"\\u0041\\u00e9\\u20ac\"", v));
  EXPECT_EQ(v.string(), "A\xc3\xa9\xe2\x82\xac");
  for (const char* bad : {"", "[", "[1,]", "{\"a\" 1}", "\"open", "[1] x", "tru", "\"\\u12\"",
                          "\"\\uZZZZ\"", "\"\\u+0041\""})
    EXPECT_FALSE(parseJson(bad, v)) << bad;
}

}  // namespace
}  // namespace qb::serve
