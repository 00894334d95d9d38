#include "chart/private/tide_panel.h"

#include <gtest/gtest.h>

#include "chart/best_panel.h"
#include "common/calendar.h"
#include "pc/side_panel.h"
#include "pc/text_wrap.h"
#include "pc/time_zone.h"

namespace qb {
namespace {

// Newport's high and low waters of the two days, each on its own day's list by the clock in
// force; Montpelier, far from every station, adds nothing to the panel.
TEST(TidePanel, CoastalPlacesListTheShownDaysTides) {
  const pc::TimeZoneSetting eastern = pc::parseTimeZone("EST5EDT");
  const std::string titles[2] = {"Sat Jul  4", "Sun Jul  5"};
  const Place newport{"Newport", 4129, 7119, 5};
  EXPECT_EQ(tidePanel(newport, {2026, 7, 4}, eastern, titles),
            (std::vector<std::string>{
                "", "Tides: NEWPORT 2.5 km", " Sat 04:46 low 0.3 11:30 high 3.3",
                "     16:50 low 0.5 23:42 high 3.4", " Sun 05:18 low 0.3 12:14 high 3.4",
                "     17:34 low 0.6", " ft MLLW; NOAA, not for navigation"}));
  const Place montpelier{"Montpelier", 4416, 7235, 5};
  EXPECT_TRUE(tidePanel(montpelier, {2026, 7, 4}, eastern, titles).empty());
  // A run on a server's clock tells them on the place's own, as best's periods beside them:
  // Eastern standard time, without daylight time under that rule, an hour less.
  const std::vector<std::string> onUtc =
      tidePanel(newport, {2026, 7, 4}, pc::parseTimeZone("UTC0"), titles);
  ASSERT_GE(onUtc.size(), 3u);
  EXPECT_EQ(onUtc[2], " Sat 03:46 low 0.3 10:30 high 3.3");
}

// The compact lines: the station cut to the narrowest panel, each day's waters two a line with
// their heights, and on every chart of a year at Newport the periods and the tides fit whole and
// unwrapped beside a 120x40 terminal's chart (19 columns by 39 rows), the compact form with tides
// the one shown there; the window's panel shows one of the forms with tides.
TEST(TidePanel, CompactLinesFitTheNarrowPanelOverAYear) {
  const pc::TimeZoneSetting eastern = pc::parseTimeZone("EST5EDT");
  const std::string titles[2] = {"Sat Jul  4", "Sun Jul  5"};
  const Place newport{"Newport", 4129, 7119, 5};
  EXPECT_EQ(tidePanel(newport, {2026, 7, 4}, eastern, titles, TideLines::compact),
            (std::vector<std::string>{"", "Tides NEWPORT 2.5km", "Sat", "04:46L.3 11:30H3.3",
                                      "16:50L.5 23:42H3.4", "Sun", "05:18L.3 12:14H3.4", "17:34L.6",
                                      "H/L ft MLLW; NOAA", "not for navigation"}));
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= lengthOfMonth(2027, month); ++day) {
      SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day));
      const ChartDays days = rateChartDays(newport, {2027, month, day}, eastern);
      const std::string names[2] = {dayTitle(days[0].date), dayTitle(days[1].date)};
      const std::vector<std::string> compact =
          tidePanel(newport, {2027, month, day}, eastern, names, TideLines::compact);
      for (const std::string& line : compact) EXPECT_LE(line.size(), compactTideColumns) << line;
      const pc::PanelForms forms =
          chartPanelForms(days, tidePanel(newport, {2027, month, day}, eastern, names), compact);
      ASSERT_EQ(forms.size(), 6u);
      const std::vector<std::string> narrow = pc::fitPanel(forms, compactTideColumns, 39);
      EXPECT_TRUE(narrow == pc::wrapIndented(forms[0], compactTideColumns) || narrow == forms[1]);
      // The window's panel, 34 columns by 29 rows, keeps the tides too.
      const std::vector<std::string> window = pc::fitPanel(forms, 34, 29);
      bool withTides = false;
      for (std::size_t k = 0; k < 4; ++k) withTides |= window == pc::wrapIndented(forms[k], 34);
      EXPECT_TRUE(withTides);
      EXPECT_EQ(forms[1].size(), compactChartPanel(days).size() + compact.size());
    }
  }
}

}  // namespace
}  // namespace qb
