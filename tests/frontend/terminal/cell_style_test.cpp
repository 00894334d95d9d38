#include "frontend/terminal/private/cell_style.h"

#include <gtest/gtest.h>

namespace qb::terminal {
namespace {

CellStyle colour(int fg, int bg, bool blink) {
  CellStyle s;
  s.fg = fg;
  s.bg = bg;
  s.blink = blink;
  return s;
}

CellStyle mono(bool bold, bool underline, bool reverse, bool invisible, bool blink) {
  CellStyle s;
  s.bold = bold;
  s.underline = underline;
  s.reverse = reverse;
  s.invisible = invisible;
  s.blink = blink;
  return s;
}

TEST(TerminalCellStyle, ColourAttributesSplitIntoBrightForegroundBackgroundAndBlink) {
  EXPECT_EQ(colourStyle(0x1E), colour(14, 1, false));
  EXPECT_EQ(colourStyle(0x70), colour(0, 7, false));
  EXPECT_EQ(colourStyle(0x07), colour(7, 0, false));
  EXPECT_EQ(colourStyle(0xCF), colour(15, 4, true));  // bit 7 blinks; it is no bright background
}

TEST(TerminalCellStyle, MonochromeShowsWhatAMonoAdapterShows) {
  const std::pair<int, CellStyle> mode7[] = {
      {0x07, mono(false, false, false, false, false)},
      {0x0F, mono(true, false, false, false, false)},
      {0x70, mono(false, false, true, false, false)},
      {0xF0, mono(false, false, true, false, true)},
      {0x01, mono(false, true, false, false, false)},
      {0x09, mono(true, true, false, false, false)},
      {0x00, mono(false, false, false, true, false)},
      {0x87, mono(false, false, false, false, true)},
  };
  for (auto [attr, expected] : mode7)
    EXPECT_EQ(monoStyle(attr, false), expected) << std::hex << attr;
}

TEST(TerminalCellStyle, ColourAttributesOnAMonoTerminalGoThroughThePcMapping) {
  // Yellow on blue, yellow on brown, yellow on red become bright normal; grey backgrounds reverse.
  for (int attr : {0x1E, 0x6E, 0x4E})
    EXPECT_EQ(monoStyle(attr, true), mono(true, false, false, false, false)) << attr;
  EXPECT_EQ(monoStyle(0x70, true), mono(false, false, true, false, false));
  EXPECT_EQ(monoStyle(0x30, true), mono(false, false, true, false, false));  // black on cyan
  EXPECT_EQ(monoStyle(0x17, true), mono(false, false, false, false, false));
  EXPECT_EQ(monoStyle(0x01, true),
            mono(false, false, false, false, false));  // no underline in colour
}

TEST(TerminalCellStyle, PcColoursPickTheTerminalsNearestColours) {
  // Blue and red swap places against ANSI; brown is ANSI yellow.
  EXPECT_EQ(terminalColour(1, 8), 4);
  EXPECT_EQ(terminalColour(4, 8), 1);
  EXPECT_EQ(terminalColour(6, 8), 3);
  EXPECT_EQ(terminalColour(14, 8), 3);  // no bright colours: the dim one (shown bold)
  EXPECT_EQ(terminalColour(14, 16), 11);
  EXPECT_EQ(terminalColour(9, 16), 12);
  EXPECT_EQ(terminalColour(6, 256), 130);  // the PC's brown, #AA5500, not olive
  EXPECT_EQ(terminalColour(7, 256), 248);
  EXPECT_EQ(terminalColour(15, 256), 231);
}

}  // namespace
}  // namespace qb::terminal
