#include "chart/private/tide_panel.h"

#include <gtest/gtest.h>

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
            (std::vector<std::string>{"", "Tides: NEWPORT 2.5 km",
                                      " Sat 04:46 low 0.3 11:30 high 3.3",
                                      "     16:50 low 0.5 23:42 high 3.4",
                                      " Sun 05:18 low 0.3 12:14 high 3.4",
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

}  // namespace
}  // namespace qb
