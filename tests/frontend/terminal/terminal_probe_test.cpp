#include "frontend/terminal/private/terminal_probe.h"

#include <gtest/gtest.h>

namespace qb::terminal {
namespace {

TEST(TerminalProbe, RepliesTellWhatTheTerminalCanShow) {
  struct Case {
    std::string_view replies;
    bool complete, kitty, sixel;
    int cellWidth, cellHeight;
  };
  const Case cases[] = {
      {"", false, false, false, 0, 0},
      {"\x1b[?1;2c", true, false, false, 0, 0},       // tmux, a plain VT100
      {"\x1b[?62;4;6;22c", true, false, true, 0, 0},  // sixel
      {"\x1b[?64;14;4c", true, false, true, 0, 0},
      {"\x1b[?62;44c", true, false, false, 0, 0},  // 44 is not 4
      {"\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c", true, true, false, 10, 20},
      {"\x1b_Gi=31;ENOTSUPPORTED:\x1b\\\x1b[?1;2c", true, false, false, 0, 0},
      {"\x1b[6;20;10t", false, false, false, 10, 20},  // still waiting
      {"x\x1b[?1;2", false, false, false, 0, 0},       // reply cut short
  };
  for (const Case& c : cases) {
    ProbeReplies r = parseProbeReplies(c.replies);
    std::string shown = testing::PrintToString(std::string(c.replies));
    EXPECT_EQ(r.complete, c.complete) << shown;
    EXPECT_EQ(r.kitty, c.kitty) << shown;
    EXPECT_EQ(r.sixel, c.sixel) << shown;
    EXPECT_EQ(r.cellWidthPx, c.cellWidth) << shown;
    EXPECT_EQ(r.cellHeightPx, c.cellHeight) << shown;
  }
}

TEST(TerminalProbe, KittyQueryOnlyOutsideMultiplexersAndTheConsole) {
  EXPECT_TRUE(kittyQueryHarmless("xterm-kitty", false));
  EXPECT_TRUE(kittyQueryHarmless("xterm-256color", false));
  EXPECT_FALSE(kittyQueryHarmless("xterm-256color", true));  // TMUX or STY set
  EXPECT_FALSE(kittyQueryHarmless("tmux-256color", false));
  EXPECT_FALSE(kittyQueryHarmless("screen.xterm-256color", false));
  EXPECT_FALSE(kittyQueryHarmless("linux", false));
}

}  // namespace
}  // namespace qb::terminal
