// The panel beside the chart against `best`, over a year of charts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/best_panel.h"
#include "chart/day_ratings.h"
#include "command_output.h"
#include "common/calendar.h"
#include "pc/side_panel.h"
#include "pc/text_wrap.h"
#include "pc/time_zone.h"

namespace qb {
namespace {

struct Listed {  // a date's periods as `best` lists them
  std::string stars;
  std::vector<std::vector<std::string>> periods;  // start, peak, end, rating, reasons
};

std::map<std::string, Listed> bestOf(const std::string& at, const std::string& from,
                                     const std::string& to) {
  const testing::CommandResult run =
      testing::runCaptured("best", {"--at", at, "--from", from, "--to", to, "--times", "hm"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, Listed> dates;
  for (const std::string& line : testing::lines(run.out)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    EXPECT_EQ(f.size(), 7u) << line;
    if (f.size() != 7) continue;
    dates[f[0]].stars = f[5];
    dates[f[0]].periods.push_back({f[1], f[2], f[3], f[4], f[6]});
  }
  return dates;
}

std::string isoDate(const LocalDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// Beside the chart of every date of a year, the panel lists the chosen date's and the next
// date's periods as `best` lists them (the next date's from its own chart, which on a few dates
// has a period the end of the chosen date's curve lacks), in full and in compact; the narrowest
// panel, 19 columns by 29 rows, shows one of the two whole.
TEST(ChartPanel, EveryChartOfAYearListsBestsPeriods) {
  setenv("TZ", "EST5EDT", 1);
  const pc::TimeZoneSetting zone = pc::parseTimeZone("EST5EDT");
  const Place addison{"Addison", 4405, 7318, 5};
  const std::map<std::string, Listed> listed = bestOf("4405,7318", "2027-01-01", "2028-01-01");
  auto shortReasons = [](std::string text) {
    for (std::size_t at; (at = text.find("moon o")) != std::string::npos ||
                         (at = text.find("moon u")) != std::string::npos;)
      text.erase(at, 5);
    return text;
  };
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= lengthOfMonth(2027, month); ++day) {
      const ChartDays days = rateChartDays(addison, {2027, month, day}, zone);
      std::vector<std::string> full = {"Best times (rating)"}, compact = full;
      for (const DayRating& d : days) {
        const auto it = listed.find(isoDate(d.date));
        const Listed none{"0", {}};
        const Listed& l = it == listed.end() ? none : it->second;
        const std::string heading = dayTitle(d.date) + "  " + std::string(std::stoul(l.stars), '*');
        full.insert(full.end(), {"", heading});
        if (&d != &days.front()) compact.emplace_back();
        compact.push_back(heading);
        for (const std::vector<std::string>& p : l.periods) {
          full.push_back(" " + p[0] + "-" + p[2] + " " + p[3]);
          full.push_back(" peak " + p[1] + " " + p[4]);
          compact.push_back(p[0] + "-" + p[2] + " " + p[3]);
          compact.push_back(" " + shortReasons(p[4]));
        }
        if (l.periods.empty()) {
          full.push_back(" none above 50");
          compact.push_back(" none above 50");
        }
      }
      SCOPED_TRACE(isoDate(days[0].date));
      EXPECT_EQ(chartPanel(days), full);
      EXPECT_EQ(compactChartPanel(days), compact);
      const std::vector<std::string> narrow = pc::fitPanel(chartPanelForms(days, {}), 19, 29);
      EXPECT_TRUE(narrow == pc::wrapIndented(full, 19) || narrow == compact);
    }
  }
}

}  // namespace
}  // namespace qb
