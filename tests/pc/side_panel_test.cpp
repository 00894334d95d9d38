#include "pc/side_panel.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

using Lines = std::vector<std::string>;

// The fullest form that fits the room once wrapped, else the next; a room too small for every
// form gets the last one cut after its rows.
TEST(SidePanel, TheFirstFormThatFitsWrappedIsShown) {
  const Lines full = {"Best times (rating)", " 04:42-06:00 78.2", "  peak 05:18 sunrise"};
  const Lines compact = {"04:42-06:00 78.2", " sunrise"};
  const PanelForms forms = {full, compact};
  EXPECT_EQ(fitPanel(forms, 40, 3), full);
  EXPECT_EQ(fitPanel(forms, 19, 4),
            (Lines{"Best times (rating)", " 04:42-06:00 78.2", "  peak 05:18", "   sunrise"}));
  EXPECT_EQ(fitPanel(forms, 19, 3), compact);  // the full one wraps to four rows
  EXPECT_EQ(fitPanel(forms, 40, 2), compact);
  EXPECT_EQ(fitPanel(forms, 40, 1), Lines{"04:42-06:00 78.2"});
  EXPECT_EQ(fitPanel({}, 40, 10), Lines{});
}

}  // namespace
}  // namespace pc
