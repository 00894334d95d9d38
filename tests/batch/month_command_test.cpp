// quillbrook month: the calendar and the ranked days as best lists them, its command line, and
// the month sheet as a picture and as print jobs that show the same picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "command_output.h"
#include "common/calendar.h"
#include "pc/display.h"
#include "pc/graphics/png_file.h"
#include "print_page.h"
#include "scratch_directory.h"

namespace qb {
namespace {

using testing::lines;
using Result = testing::CommandResult;

Result month(std::vector<std::string> args) {
  return testing::runCaptured("month", std::move(args));
}

class MonthCommand : public testing::ScratchDirectory {
 protected:
  void SetUp() override {
    ScratchDirectory::SetUp();
    setEnv("TZ", "EST5EDT");  // the commands are given the zone as the program reads it
  }
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> result;
  std::size_t at = 0;
  for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
    result.push_back(line.substr(at, tab - at));
  result.push_back(line.substr(at));
  return result;
}

// Each day as `best --days` gives it for the same dates, and the ranked days as `--top 5`; in a
// month of daylight time, in those of both clock changes, and on the coast, where the reasons
// end with the tide.
TEST_F(MonthCommand, DaysAndRankingAreBestsOwn) {
  struct Case {
    std::vector<std::string> place;
    const char* month;
    const char* first;
    const char* last;
  } cases[] = {{{"--place", "Montpelier"}, "2027-05", "2027-05-01", "2027-05-31"},
               {{"--place", "Montpelier"}, "2027-03", "2027-03-01", "2027-03-31"},
               {{"--place", "Montpelier"}, "2027-11", "2027-11-01", "2027-11-30"},
               {{"--edition", "ri", "--place", "Newport"}, "2027-07", "2027-07-01", "2027-07-31"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    const auto with = [&](std::vector<std::string> args) {
      args.insert(args.begin(), c.place.begin(), c.place.end());
      return args;
    };
    const Result json = month(with({"--month", c.month, "--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    const Result days =
        testing::runCaptured("best", with({"--from", c.first, "--to", c.last, "--days"}));
    const Result top = testing::runCaptured(
        "best", with({"--from", c.first, "--to", c.last, "--days", "--top", "5"}));
    static const std::regex day(
        R"re(\{"date": "([0-9-]+)", "stars": (\d), "best": (?:null|\{"start": "[0-9-]+T(\d\d:\d\d):00[+-]\d\d:\d\d", "peak": "[0-9-]+T(\d\d:\d\d):00[+-]\d\d:\d\d", "end": "[0-9-]+T(\d\d:\d\d):00[+-]\d\d:\d\d", "rating": ([0-9.]+), "reasons": \[([a-z ",]+)\](?:, "tide": "([a-z]+)")?\})\})re");
    std::vector<std::string> fromJson;
    for (std::sregex_iterator it(json.out.begin(), json.out.end(), day), end; it != end; ++it) {
      const std::smatch& m = *it;
      if (!m[3].matched) {  // a day without a period
        fromJson.push_back(m[1].str() + "\t" + m[2].str() + "\t--:--\t--:--\t--:--\t-\t");
        continue;
      }
      std::string reasons = std::regex_replace(m[7].str(), std::regex("\""), "");
      if (m[8].matched)  // as best writes it: "high tide", "tide rising"
        reasons +=
            m[8] == "high" || m[8] == "low" ? ", " + m[8].str() + " tide" : ", tide " + m[8].str();
      fromJson.push_back(m[1].str() + "\t" + m[2].str() + "\t" + m[3].str() + "\t" + m[4].str() +
                         "\t" + m[5].str() + "\t" + m[6].str() + "\t" + reasons);
    }
    EXPECT_EQ(fromJson, lines(days.out));

    // The text's ranking: the same dates, stars, periods and ratings, in the same order.
    const std::vector<std::string> text = lines(month(with({"--month", c.month})).out);
    const auto best = std::find(text.begin(), text.end(), "Best days");
    ASSERT_NE(best, text.end());
    const std::vector<std::string> ranked = lines(top.out);
    ASSERT_EQ(text.end() - best, static_cast<long>(ranked.size()) + 1);
    for (std::size_t r = 0; r < ranked.size(); ++r) {
      const std::vector<std::string> f = fields(ranked[r]);
      const int dayOfMonth = std::stoi(f[0].substr(8));
      char want[160];
      // "1. Thu " and then the month, as the chart names its days.
      std::snprintf(want, sizeof want, "%.3s %2d  %-4s  %s-%s  peak %s  %s  %s",
                    monthNames[std::stoi(f[0].substr(5, 2)) - 1], dayOfMonth,
                    std::string(std::stoi(f[1]), '*').c_str(), f[2].c_str(), f[4].c_str(),
                    f[3].c_str(), f[5].c_str(), f[6].c_str());
      EXPECT_EQ(best[static_cast<long>(r) + 1].substr(0, 3), std::to_string(r + 1) + ". ");
      EXPECT_EQ(best[static_cast<long>(r) + 1].substr(7), want) << r;
    }
  }
}

// The calendar's weeks start on Sunday; each day's cell holds its stars above its best period.
TEST_F(MonthCommand, TheCalendarLines) {
  const Result r = month({"--place", "Montpelier", "--month", "1994-05"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> text = lines(r.out);
  ASSERT_GT(text.size(), 14u);
  EXPECT_EQ(text[0], "Montpelier: May 1994");
  EXPECT_EQ(text[2], "Sun         Mon         Tue         Wed         Thu         Fri         Sat");
  // 1 May 1994 was a Sunday: five weeks, the 29th to the 31st in the last.
  EXPECT_EQ(text[3].substr(0, 3), " 1 ");
  EXPECT_EQ(text[11].substr(0, 3), "29 ");
  EXPECT_EQ(text[13], "");
  const Result days =
      testing::runCaptured("best", {"--place", "Montpelier", "--date", "1994-05-01", "--days"});
  const std::vector<std::string> f = fields(lines(days.out)[0]);
  EXPECT_EQ(text[3].substr(0, 12),
            " 1 " + std::string(std::stoi(f[1]), '*') + std::string(9 - std::stoi(f[1]), ' '));
  EXPECT_EQ(text[4].substr(0, 11), f[2] + "-" + f[4]);
}

// --month YYYY-MM, or MM in --year's year; without it, this month.
TEST_F(MonthCommand, TheMonthAsTheCommandLineNamesIt) {
  const std::string may = month({"--place", "Montpelier", "--month", "2027-05", "--json"}).out;
  ASSERT_FALSE(may.empty());
  EXPECT_EQ(month({"--place", "Montpelier", "--month", "5", "--year", "2027", "--json"}).out, may);
  EXPECT_EQ(month({"--place", "Montpelier", "--year", "2027", "--month", "05", "--json"}).out, may);
  // The commands' clock in the tests stands in June 1994; without --year, this month is that
  // June, and with it, June of --year's year.
  EXPECT_EQ(month({"--place", "Montpelier"}).out,
            month({"--place", "Montpelier", "--month", "1994-06"}).out);
  EXPECT_EQ(month({"--place", "Montpelier", "--year", "2027", "--json"}).out,
            month({"--place", "Montpelier", "--month", "2027-06", "--json"}).out);
  // A position has no name: the calendar names it by its coordinates.
  EXPECT_EQ(lines(month({"--at", "4416,7235", "--month", "2027-05"}).out)[0],
            "44.2667N 72.5833W: May 2027");
}

TEST_F(MonthCommand, BadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--place", "Montpelier", "--month", "13"}, "is not YYYY-MM or MM"},
      {{"--place", "Montpelier", "--month", "2027-00"}, "is not YYYY-MM or MM"},
      {{"--place", "Montpelier", "--month", "2027-5-1"}, "is not YYYY-MM or MM"},
      {{"--place", "Montpelier", "--month", "27-05"}, "is not YYYY-MM or MM"},
      {{"--place", "Montpelier", "--month", ""}, "is not YYYY-MM or MM"},
      {{"--place", "Montpelier", "--month", "1989-05"}, "1990"},
      {{"--place", "Montpelier", "--month"}, "--month needs"},
      {{"--month", "05"}, "--place"},
      {{"--place", "Montpelier", "--date", "05-21"}, "unknown option '--date'"},
      {{"--place", "Montpelier", "--json", "--png", "x.png"}, "give one of"},
      {{"--place", "Montpelier", "--png", "x.png", "--printer", "46", "--out", "x"}, "give one of"},
      {{"--place", "Montpelier", "--printer", "46"}, "give either --out"},
      {{"--place", "Montpelier", "--out", "x.prn"}, "--printer N is required"},
      {{"--place", "Nowhere Town"}, "Nowhere Town"},
  };
  for (const Case& c : cases) {
    const Result r = month(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("quillbrook month: ", 0), 0u) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists("x.png"));
}

// The sheet is a VGA screen's picture, and each model prints that picture dot for dot.
TEST_F(MonthCommand, TheSheetAndItsPrintShowTheSamePicture) {
  const std::vector<std::string> may = {"--place", "Montpelier", "--month", "2027-05"};
  std::vector<std::string> png = may;
  png.insert(png.end(), {"--png", "month.png"});
  ASSERT_EQ(month(png).status, 0);
  pc::Framebuffer sheet;
  std::string error;
  ASSERT_TRUE(pc::readPng("month.png", sheet, error)) << error;
  EXPECT_EQ(sheet.widthPx, 640);
  EXPECT_EQ(sheet.heightPx, 480);
  for (const testing::Language& l : testing::languages) {
    SCOPED_TRACE(::testing::Message() << "model " << l.model << ": " << l.name);
    std::vector<std::string> print = may;
    print.insert(print.end(), {"--printer", std::to_string(l.model), "--out", "month.prn"});
    const Result r = month(print);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(testing::expectPagePrints(readFile("month.prn"), l, sheet, false, 480), 5000);
  }
}

}  // namespace
}  // namespace qb
