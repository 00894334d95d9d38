#include "frontend/window/private/screen_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/window/private/palette.h"
#include "frontend/window/private/screen_layout.h"
#include "frontend/window/private/vga_font.h"

namespace qb::window {
namespace {

Glyph solidGlyph() {
  Glyph all;
  all.fill(0xFF);
  return all;
}

TEST(WindowCursor, ShapeScanLinesBecomePixelRows) {
  struct Case {
    std::uint8_t start, end;
    bool mono;
    std::optional<CursorRows> expected;
  };
  const Case cases[] = {
      {6, 7, false, CursorRows{12, 15}},   // normal: an underline
      {3, 7, false, CursorRows{6, 15}},    // insert: the lower half
      {0, 7, false, CursorRows{0, 15}},    // full block
      {12, 13, true, CursorRows{13, 15}},  // normal on the monochrome adapter (14-line cell)
      {5, 13, true, CursorRows{5, 15}},    // insert on the monochrome adapter
      {6, 12, false, CursorRows{12, 15}},  // end past the cell is cut at its bottom
      {0x20, 7, false, std::nullopt},      // hidden
      {0x26, 7, false, std::nullopt},      // hidden with a start line
      {7, 6, false, std::nullopt},         // start after end shows nothing on the VGA
      {9, 12, false, std::nullopt},        // wholly below the cell
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cursorPixelRows({c.start, c.end}, c.mono), c.expected)
        << int{c.start} << ".." << int{c.end} << (c.mono ? " mono" : " colour");
  }
}

TEST(WindowCellColours, MonochromeAttributes) {
  struct Case {
    std::uint8_t attr;
    std::uint32_t foreground, background;
    bool underline;
  };
  const Case cases[] = {
      {0x07, monoNormal, monoBlack, false}, {0x0F, monoBright, monoBlack, false},
      {0x70, monoBlack, monoNormal, false}, {0x00, monoBlack, monoBlack, false},
      {0x08, monoBlack, monoBlack, false},  {0x87, monoNormal, monoBlack, false},
      {0x01, monoNormal, monoBlack, true},  {0x09, monoBright, monoBlack, true},
  };
  for (const Case& c : cases) {
    CellColours got = cellColours(c.attr, true);
    EXPECT_EQ(got.foreground, c.foreground) << std::hex << int{c.attr};
    EXPECT_EQ(got.background, c.background) << std::hex << int{c.attr};
    EXPECT_EQ(got.underline, c.underline) << std::hex << int{c.attr};
  }
  // Colour: bits 0-3 foreground, 4-6 background, bit 7 blinks rather than brightens.
  CellColours colour = cellColours(0xCE, false);
  EXPECT_EQ(colour.foreground, standardPalette[14]);
  EXPECT_EQ(colour.background, standardPalette[4]);
}

TEST(WindowFont, HoldsThePcGlyphsInCodePageOrder) {
  const Glyph letterA = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                         0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(vgaFont['A'], letterA);
  EXPECT_EQ(vgaFont[0], Glyph{});
  EXPECT_EQ(vgaFont[0xFF], vgaFont[' ']);  // the no-break space
  EXPECT_EQ(vgaFont[0xDB], solidGlyph());
  // Box-drawing glyphs reach the cell edges so that frames join: ═ (0xCD) and ║ (0xBA).
  EXPECT_EQ(vgaFont[0xCD][0], 0x00);
  EXPECT_NE(vgaFont[0xCD][7] & 0x81, 0);
  for (int y = 0; y < glyphRows; ++y) EXPECT_NE(vgaFont[0xBA][y], 0) << "row " << y;
}

class WindowTextRender : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < pc::textBytes; i += 2) {
      screen.cells[i] = ' ';
      screen.cells[i + 1] = 0x1E;
    }
    screen.cursorShape = {0x20, 7};
  }
  void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    screen.cells[row * 160 + col * 2] = ch;
    screen.cells[row * 160 + col * 2 + 1] = attr;
  }
  std::uint32_t pixel(int x, int y) const { return pixels[y * screenWidthPx + x]; }
  // The cell's 16 rows as glyph bits, 1 where the pixel has the colour `ink`.
  Glyph cellBits(int row, int col, std::uint32_t ink) const {
    Glyph bits{};
    for (int y = 0; y < cellHeightPx; ++y)
      for (int x = 0; x < cellWidthPx; ++x)
        if (pixel(col * cellWidthPx + x, row * cellHeightPx + y) == ink) bits[y] |= 0x80 >> x;
    return bits;
  }
  void render(bool on) { renderText(screen, BlinkPhase{on}, pixels.data()); }

  TextScreen screen;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(screenWidthPx * textHeightPx);
};

TEST_F(WindowTextRender, DrawsGlyphsInTheirColours) {
  put(24, 79, 'A', 0x4E);
  render(true);
  EXPECT_EQ(cellBits(24, 79, standardPalette[14]), vgaFont['A']);
  EXPECT_EQ(pixel(639, 399), standardPalette[4]);
  EXPECT_EQ(pixel(0, 0), standardPalette[1]);
}

TEST_F(WindowTextRender, BlinkingTextHidesInTheOffPhase) {
  put(3, 5, 'A', 0x9E);
  render(true);
  EXPECT_EQ(cellBits(3, 5, standardPalette[14]), vgaFont['A']);
  render(false);
  EXPECT_EQ(cellBits(3, 5, standardPalette[1]), solidGlyph());
  EXPECT_TRUE(blinks(screen));
}

TEST_F(WindowTextRender, CursorBlinksInTheForegroundOfItsCell) {
  screen.cursorRow = 2;
  screen.cursorCol = 10;
  screen.cursorShape = {3, 7};
  put(2, 10, ' ', 0x70);
  render(true);
  Glyph lowerHalf{};
  for (int y = 6; y < 16; ++y) lowerHalf[y] = 0xFF;
  EXPECT_EQ(cellBits(2, 10, standardPalette[0]), lowerHalf);
  render(false);
  EXPECT_EQ(cellBits(2, 10, standardPalette[0]), Glyph{});
}

TEST_F(WindowTextRender, CursorOffTheScreenOrHiddenIsNotDrawn) {
  put(0, 0, ' ', 0x07);
  for (auto [row, col, start] :
       {std::tuple{30, 0, 6}, std::tuple{0, 80, 6}, std::tuple{0, 0, 0x20}}) {
    screen.cursorRow = row;
    screen.cursorCol = col;
    screen.cursorShape = {static_cast<std::uint8_t>(start), 7};
    EXPECT_FALSE(blinks(screen)) << row << "," << col;
    render(true);
    EXPECT_EQ(cellBits(0, 0, standardPalette[7]), Glyph{}) << row << "," << col;
  }
}

TEST_F(WindowTextRender, MonochromeUnderlineAndReverse) {
  screen.mono = true;
  put(0, 0, ' ', 0x01);
  put(0, 1, ' ', 0x70);
  render(true);
  EXPECT_EQ(cellBits(0, 0, monoNormal)[15], 0xFF);
  EXPECT_EQ(cellBits(0, 1, monoNormal), solidGlyph());
}

TEST(WindowGraphicsRender, UsesThePaletteOrCgaWhite) {
  pc::Framebuffer frame{640, 2, std::vector<std::uint8_t>(1280, 0), {}, {}, {}};
  frame.pixels[1] = 1;
  frame.pixels[1279] = 14;
  std::vector<std::uint32_t> pixels(1280);
  renderGraphics(frame, 0x12, pixels.data());
  EXPECT_EQ(pixels[0], standardPalette[0]);
  EXPECT_EQ(pixels[1], standardPalette[1]);
  EXPECT_EQ(pixels[1279], standardPalette[14]);
  renderGraphics(frame, 6, pixels.data());
  EXPECT_EQ(pixels[1], cgaWhite);
  EXPECT_EQ(pixels[0], standardPalette[0]);
}

// The panel's lines in light green from its second row and column; a long one goes on in the
// next row, and nothing is drawn beyond its last row.
TEST(WindowPanelRender, LinesInLightGreenBelowABlankRow) {
  std::vector<std::string> lines = {"\xDB", std::string(34, 'x') + " \xDB"};
  lines.resize(40, "\xDB");
  std::vector<std::uint32_t> pixels(panelWidthPx * panelHeightPx);
  renderPanel({lines}, pixels.data());
  auto cellColour = [&](int row, int col) {
    return pixels[(row * 16 + 8) * panelWidthPx + col * 8 + 4];
  };
  EXPECT_EQ(cellColour(0, 1), standardPalette[0]);
  EXPECT_EQ(cellColour(1, 0), standardPalette[0]);
  EXPECT_EQ(cellColour(1, 1), standardPalette[10]);   // the full block
  EXPECT_EQ(cellColour(3, 2), standardPalette[10]);   // the wrapped block, indented by one
  EXPECT_EQ(cellColour(29, 1), standardPalette[10]);  // the last row that fits
}

// A form that fills the panel's 29 rows is shown; a longer one gives way to the next form.
TEST(WindowPanelRender, AFormTooLongGivesWayToTheNext) {
  const std::vector<std::string> compact = {"", "\xDB"};
  std::vector<std::uint32_t> pixels(panelWidthPx * panelHeightPx);
  auto cellColour = [&](int row, int col) {
    return pixels[(row * 16 + 8) * panelWidthPx + col * 8 + 4];
  };
  renderPanel({std::vector<std::string>(29, "\xDB"), compact}, pixels.data());
  EXPECT_EQ(cellColour(1, 1), standardPalette[10]);
  EXPECT_EQ(cellColour(29, 1), standardPalette[10]);
  renderPanel({std::vector<std::string>(30, "\xDB"), compact}, pixels.data());
  EXPECT_EQ(cellColour(1, 1), standardPalette[0]);
  EXPECT_EQ(cellColour(2, 1), standardPalette[10]);
  EXPECT_EQ(cellColour(29, 1), standardPalette[0]);
}

}  // namespace
}  // namespace qb::window
