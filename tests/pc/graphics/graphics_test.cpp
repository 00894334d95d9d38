#include "pc/graphics/graphics.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "pc/graphics/png_file.h"
#include "pc/graphics/private/palette.h"
#include "pc/machine.h"
#include "pc/null_host.h"
#include "pc/services.h"

using namespace pc::bgi;

namespace {

pc::NullHost host;

void installPc(pc::Adapter adapter, int textMode = pc::videomode::color80) {
  pc::MachineConfig config;
  config.adapter = adapter;
  config.textMode = textMode;
  pc::installMachine(std::make_unique<pc::Machine>(host, config));
}

const pc::Framebuffer& frame() { return pc::machine().display.framebuffer(); }

int litPixels() {
  int n = 0;
  for (auto p : frame().pixels) n += p != 0;
  return n;
}

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};
Box litBox() {
  Box b;
  for (int y = 0; y < frame().heightPx; ++y) {
    for (int x = 0; x < frame().widthPx; ++x) {
      if (!frame().at(x, y)) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

class Graphics : public ::testing::Test {
 protected:
  void start(pc::Adapter adapter = pc::Adapter::vga) {
    installPc(adapter);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }
  void SetUp() override { start(); }
};

}  // namespace

TEST(GraphicsStart, DetectPicksTheAdaptersHighestModeAndCloseRestoresText) {
  struct Case {
    pc::Adapter adapter;
    int textMode, driver, mode, videoMode, maxy;
  } cases[] = {
      {pc::Adapter::vga, pc::videomode::color80, VGA, VGAHI, 0x12, 479},
      {pc::Adapter::ega, pc::videomode::color80, EGA, EGAHI, 0x10, 349},
      {pc::Adapter::cga, pc::videomode::color80, CGA, CGAHI, 6, 199},
      {pc::Adapter::vga, pc::videomode::mono80, VGA, VGAHI, 0x12, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.videoMode);
    installPc(c.adapter, c.textMode);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(pc::biosVideoMode(), c.videoMode);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), c.maxy);
    EXPECT_EQ(frame().heightPx, c.maxy + 1);
    // A second start without closing must not forget the text mode.
    initgraph(&driver, &mode, "");
    closegraph();
    EXPECT_EQ(pc::biosVideoMode(), c.textMode);
    EXPECT_TRUE(frame().pixels.empty());
  }
}

TEST(GraphicsStart, RequestsTheAdapterCannotRunFailWithTheirMessages) {
  struct Case {
    pc::Adapter adapter;
    int driver, mode, error;
    const char* message;
  } cases[] = {
      {pc::Adapter::cga, VGA, VGAHI, grNotDetected, "Graphics hardware not detected"},
      {pc::Adapter::ega, VGA, VGAHI, grNotDetected, "Graphics hardware not detected"},
      {pc::Adapter::vga, 42, 0, grInvalidDriver, "Invalid device driver file"},
      {pc::Adapter::vga, VGA, 7, grInvalidMode, "Invalid graphics mode for selected driver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    installPc(c.adapter);
    int driver = c.driver, mode = c.mode;
    initgraph(&driver, &mode, "");
    int error = graphresult();
    EXPECT_EQ(error, c.error);
    EXPECT_STREQ(grapherrormsg(error), c.message);
    EXPECT_EQ(graphresult(), grOk) << "graphresult resets the error";
    EXPECT_EQ(pc::biosVideoMode(), pc::videomode::color80);
  }
  // An EGA runs the CGA driver when asked for it.
  installPc(pc::Adapter::ega);
  int driver = CGA, mode = CGAHI;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(getmaxy(), 199);
  closegraph();
}

TEST(GraphicsStart, DrawingOutsideGraphicsModeDoesNothing) {
  installPc(pc::Adapter::vga);
  line(0, 0, 100, 100);
  bar(0, 0, 10, 10);
  outtextxy(0, 0, "text");
  EXPECT_EQ(graphresult(), grNoInitGraph);
  EXPECT_STREQ(grapherrormsg(grNoInitGraph), "(BGI) graphics not installed");
  EXPECT_EQ(pc::biosVideoMode(), pc::videomode::color80);
}

TEST(GraphicsStart, AFreshMachineHasNoErrorPendingFromTheLastOne) {
  installPc(pc::Adapter::vga);
  line(0, 0, 10, 10);  // outside graphics mode: grNoInitGraph waits for graphresult
  installPc(pc::Adapter::vga);
  EXPECT_EQ(graphresult(), grOk);
}

TEST(GraphicsStart, RegistrationNamesTheLinkedDriversAndFontsEveryTime) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_GE(registerfarbgidriver(LinkedDriver::egavga), 0);
    EXPECT_EQ(registerfarbgidriver(LinkedDriver::cga), CGA);
    EXPECT_EQ(registerfarbgifont(LinkedFont::triplex), TRIPLEX_FONT);
    EXPECT_EQ(registerfarbgifont(LinkedFont::sansSerif), SANS_SERIF_FONT);
    EXPECT_EQ(registerfarbgifont(LinkedFont::small), SMALL_FONT);
  }
}

TEST_F(Graphics, LinesDrawnTwiceInXorDisappear) {
  setcolor(WHITE);
  setwritemode(XOR_PUT);
  struct Shape {
    const char* name;
    void (*draw)();
  } shapes[] = {
      {"diagonal", [] { line(10, 20, 300, 170); }},
      {"off both edges", [] { line(-50, 400, 700, 10); }},
      {"point", [] { line(5, 5, 5, 5); }},
      {"thick",
       [] {
         setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
         line(100, 0, 120, 300);
         setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
       }},
      {"rectangle", [] { rectangle(10, 10, 200, 100); }},
      {"thick rectangle",
       [] {
         setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
         rectangle(30, 30, 35, 300);
         setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
       }},
      {"dotted rectangle",
       [] {
         setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
         rectangle(50, 50, 60, 300);
         setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
       }},
      {"polyline",
       [] {
         moveto(10, 400);
         lineto(100, 300);
         linerel(50, 50);
         lineto(150, 450);
       }},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    cleardevice();
    s.draw();
    EXPECT_GT(litPixels(), 0);
    s.draw();
    EXPECT_EQ(litPixels(), 0);
  }
}

TEST_F(Graphics, XorOutlinesSetEveryPixelOnce) {
  // Corners and shared polyline vertices drawn twice would come out black in XOR.
  setwritemode(XOR_PUT);
  rectangle(10, 10, 20, 15);
  EXPECT_EQ(litPixels(), 2 * 11 + 2 * 4);
  EXPECT_EQ(getpixel(10, 10), WHITE);
  EXPECT_EQ(getpixel(20, 15), WHITE);
  cleardevice();
  moveto(100, 100);
  lineto(110, 100);
  lineto(110, 110);
  linerel(-10, 0);
  EXPECT_EQ(litPixels(), 31);
  EXPECT_EQ(getpixel(110, 100), WHITE);
  EXPECT_EQ(getpixel(110, 110), WHITE);
}

TEST_F(Graphics, ThickLinesAreThreePixelsAcross) {
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  line(10, 50, 20, 50);
  line(200, 10, 200, 30);
  EXPECT_EQ(litPixels(), 3 * 11 + 3 * 21);
  for (int y : {49, 50, 51}) EXPECT_EQ(getpixel(15, y), WHITE) << y;
  for (int x : {199, 200, 201}) EXPECT_EQ(getpixel(x, 20), WHITE) << x;
  setlinestyle(SOLID_LINE, 0, 2);
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(Graphics, LineStylesFollowTheirBitPatterns) {
  setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
  line(0, 0, 15, 0);
  setlinestyle(USERBIT_LINE, 0x8001, NORM_WIDTH);
  line(0, 1, 31, 1);
  std::string dotted, user;
  for (int x = 0; x < 16; ++x) dotted += getpixel(x, 0) ? '#' : '.';
  for (int x = 0; x < 32; ++x) user += getpixel(x, 1) ? '#' : '.';
  EXPECT_EQ(dotted, "##..##..##..##..");
  EXPECT_EQ(user, "#..............##..............#");
}

TEST_F(Graphics, EverythingIsClippedToTheScreen) {
  line(INT_MIN, 240, INT_MAX, 240);
  for (int x : {0, 320, 639}) EXPECT_EQ(getpixel(x, 240), WHITE) << x;
  line(-100000, -100000, 100000, 100000);
  EXPECT_EQ(getpixel(0, 0), WHITE);
  EXPECT_EQ(getpixel(479, 479), WHITE);
  cleardevice();
  setfillstyle(SOLID_FILL, RED);
  bar(600, 470, 10000, 10000);
  EXPECT_EQ(litPixels(), 40 * 10);
  rectangle(-10, -10, 649, 489);
  EXPECT_EQ(frame().pixels.size(), 640u * 480);
  putpixel(-1, 0, WHITE);
  putpixel(640, 479, WHITE);
  EXPECT_EQ(getpixel(-1, 0), 0u);
  EXPECT_EQ(litPixels(), 40 * 10);
}

TEST_F(Graphics, TextPartlyOffScreenIsClippedNotWrapped) {
  // "Rise" at x = -21 of a moon window opening at the chart's first column.
  settextjustify(LEFT_TEXT, TOP_TEXT);
  outtextxy(-21, 100, "Rise");
  Box b = litBox();
  EXPECT_EQ(b.left, 0);
  EXPECT_LT(b.right, 11);
  cleardevice();
  outtextxy(630, 100, "Set");
  b = litBox();
  EXPECT_GE(b.left, 630);
  cleardevice();
  outtextxy(100, 476, "\xDB");
  EXPECT_EQ(litPixels(), 8 * 4);
}

TEST_F(Graphics, BarFillsWithTheFillStyleAndIgnoresXor) {
  setfillstyle(SOLID_FILL, LIGHTGREEN);
  setwritemode(XOR_PUT);
  bar(30, 20, 10, 5);  // corners in either order
  bar(10, 5, 30, 20);
  EXPECT_EQ(litPixels(), 21 * 16);
  EXPECT_EQ(getpixel(10, 5), LIGHTGREEN);
  EXPECT_EQ(getpixel(30, 20), LIGHTGREEN);
  setfillstyle(EMPTY_FILL, WHITE);
  bar(15, 10, 30, 20);
  EXPECT_EQ(litPixels(), 21 * 16 - 16 * 11);
  setfillstyle(7, WHITE);
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(Graphics, CgaDrawsEveryColourButBlackAsOne) {
  start(pc::Adapter::cga);
  setcolor(LIGHTRED);
  line(0, 0, 9, 0);
  EXPECT_EQ(getpixel(5, 0), 1u);
  setwritemode(XOR_PUT);
  setcolor(YELLOW);
  line(0, 0, 4, 0);
  EXPECT_EQ(getpixel(2, 0), 0u);
  EXPECT_EQ(getpixel(7, 0), 1u);
}

TEST_F(Graphics, DrawingMarksTheDisplayChanged) {
  pc::machine().display.clearChanged();
  line(0, 0, 5, 5);
  EXPECT_TRUE(pc::machine().display.changed());
}

TEST_F(Graphics, DefaultFontIsEightPixelsPerCharacterTimesItsSize) {
  struct Case {
    int size;
    const char* text;
    int width, height;
  } cases[] = {{1, "H", 8, 8}, {1, "Largemouth Bass", 120, 8}, {2, "Best", 64, 16}, {3, "", 0, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, c.size);
    EXPECT_EQ(textwidth(c.text), c.width);
    EXPECT_EQ(textheight(c.text), c.height);
  }
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  outtextxy(0, 0, "\xDB");
  EXPECT_EQ(litPixels(), 16 * 16);
}

TEST_F(Graphics, JustificationPlacesTheTextBox) {
  // A full block shows the whole 8x8 (here 16x8 for two) character box.
  struct Case {
    int direction, horiz, vert;
    Box box;
  } cases[] = {
      {HORIZ_DIR, LEFT_TEXT, TOP_TEXT, {100, 100, 115, 107}},
      {HORIZ_DIR, CENTER_TEXT, TOP_TEXT, {92, 100, 107, 107}},
      {HORIZ_DIR, RIGHT_TEXT, CENTER_TEXT, {84, 96, 99, 103}},
      {HORIZ_DIR, LEFT_TEXT, BOTTOM_TEXT, {100, 92, 115, 99}},
      {VERT_DIR, LEFT_TEXT, BOTTOM_TEXT, {100, 84, 107, 99}},
      {VERT_DIR, CENTER_TEXT, TOP_TEXT, {96, 100, 103, 115}},
      {VERT_DIR, RIGHT_TEXT, CENTER_TEXT, {92, 92, 99, 107}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << c.horiz << c.vert);
    cleardevice();
    settextstyle(DEFAULT_FONT, c.direction, 1);
    settextjustify(c.horiz, c.vert);
    outtextxy(100, 100, "\xDB\xDB");
    Box b = litBox();
    EXPECT_EQ(b.left, c.box.left);
    EXPECT_EQ(b.top, c.box.top);
    EXPECT_EQ(b.right, c.box.right);
    EXPECT_EQ(b.bottom, c.box.bottom);
  }
}

TEST_F(Graphics, VerticalTextIsTheHorizontalTextTurnedAQuarterLeft) {
  settextjustify(LEFT_TEXT, TOP_TEXT);
  outtextxy(0, 0, "Lg");
  settextstyle(DEFAULT_FONT, VERT_DIR, 1);
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
  outtextxy(200, 100, "Lg");
  int lit = 0;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 16; ++col) {
      lit += getpixel(col, row) != 0;
      EXPECT_EQ(getpixel(200 + row, 99 - col), getpixel(col, row)) << row << "," << col;
    }
  }
  EXPECT_EQ(litPixels(), 2 * lit);
}

TEST_F(Graphics, StrokeFontsGrowWithCharacterAndUserSize) {
  for (int font : {TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT}) {
    SCOPED_TRACE(font);
    int lastWidth = 0, lastHeight = 0;
    for (int size = 1; size <= 10; ++size) {
      settextstyle(font, HORIZ_DIR, size);
      EXPECT_GT(textwidth("Hello"), lastWidth) << size;
      EXPECT_GT(textheight("H"), lastHeight) << size;
      lastWidth = textwidth("Hello");
      lastHeight = textheight("H");
    }
    settextstyle(font, HORIZ_DIR, 4);
    const int width4 = textwidth("Hello"), height4 = textheight("H");
    settextstyle(font, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(2, 1, 1, 4);
    EXPECT_NEAR(textwidth("Hello"), 2 * width4, 1);
    EXPECT_NEAR(textheight("H"), height4 / 4.0, 1);
  }
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  EXPECT_GE(textheight("H"), 8);
  EXPECT_LE(textheight("H"), 10);
}

TEST_F(Graphics, StrokeTextCapitalsFillTheTextBox) {
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtextxy(320, 16, "HIT");
  Box b = litBox();
  EXPECT_NEAR(b.top, 16, 1);
  EXPECT_NEAR(b.bottom, 16 + textheight("HIT"), 1);
  EXPECT_NEAR(b.left, 320 - textwidth("HIT") / 2, 4);  // glyph side bearings
  EXPECT_NEAR(b.right, 320 + textwidth("HIT") / 2, 4);
}

TEST_F(Graphics, BadTextStyleIsReportedAndLeavesTheStyle) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  const int height = textheight("H");
  settextstyle(11, HORIZ_DIR, 1);
  EXPECT_EQ(graphresult(), grInvalidFontNum);
  EXPECT_STREQ(grapherrormsg(grInvalidFontNum), "Invalid font number");
  EXPECT_EQ(textheight("H"), height);
  settextstyle(TRIPLEX_FONT, 5, 1);
  EXPECT_EQ(graphresult(), grError);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  EXPECT_EQ(graphresult(), grOk);
}

// The colour a PNG viewer shows at (x, y).
pc::Rgb shownColour(const std::string& path, int x, int y) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
  return {p[0], p[1], p[2]};
}

TEST_F(Graphics, PngRoundTripKeepsIndexesInTheStandardPalette) {
  const std::string path = testing::TempDir() + "graphics_round_trip.png";
  struct Case {
    pc::Adapter adapter;
    int brownIndex;      // what index 6 reads back as
    pc::Rgb brownShown;  // and how it looks
  } cases[] = {{pc::Adapter::vga, BROWN, {0xAA, 0x55, 0x00}},
               {pc::Adapter::cga, 1, {0xFF, 0xFF, 0xFF}}};
  for (const Case& c : cases) {
    start(c.adapter);
    for (int colour = 0; colour < 16; ++colour) {
      setfillstyle(SOLID_FILL, colour);
      bar(colour * 40, 0, colour * 40 + 39, 20);
    }
    std::string error;
    ASSERT_TRUE(
        pc::writeFramebufferPng(frame(), pc::biosVideoMode(), path, pc::Durability::cached, error))
        << error;
    pc::Framebuffer back;
    ASSERT_TRUE(pc::readPng(path, back, error)) << error;
    EXPECT_EQ(back.widthPx, frame().widthPx);
    EXPECT_EQ(back.heightPx, frame().heightPx);
    EXPECT_TRUE(back.pixels == frame().pixels);
    EXPECT_EQ(back.at(BROWN * 40, 10), c.brownIndex);
    const pc::Rgb shown = shownColour(path, BROWN * 40, 10);
    EXPECT_EQ(shown.r, c.brownShown.r);
    EXPECT_EQ(shown.g, c.brownShown.g);
    EXPECT_EQ(shown.b, c.brownShown.b);
  }
  std::filesystem::remove(path);
}

// Rows are packed two or eight pixels a byte: widths that leave a part-filled last byte.
TEST(PngFile, AnyWidthReadsBackThePixels) {
  const std::string path = testing::TempDir() + "widths.png";
  std::mt19937 random(3);
  for (int width : {1, 7, 13, 640}) {
    for (int mode : {0x12, 0x06}) {
      pc::Framebuffer frame{width, 3, std::vector<std::uint8_t>(width * 3), {}, {}, {}};
      for (std::uint8_t& p : frame.pixels) p = static_cast<std::uint8_t>(random() % 16);
      std::string error;
      ASSERT_TRUE(pc::writeFramebufferPng(frame, mode, path, pc::Durability::cached, error))
          << error;
      pc::Framebuffer back;
      ASSERT_TRUE(pc::readPng(path, back, error)) << error;
      for (std::uint8_t& p : frame.pixels) p = mode == 0x06 ? p != 0 : p;
      EXPECT_EQ(back.pixels, frame.pixels) << "width " << width << " mode " << mode;
    }
  }
  std::filesystem::remove(path);
}

TEST(PngFile, FailuresAreReported) {
  std::string error;
  pc::Framebuffer frame{2, 2, {0, 1, 2, 3}, {}, {}, {}};
  EXPECT_FALSE(pc::writeFramebufferPng(frame, 0x12, "/nonexistent/dir/x.png",
                                       pc::Durability::cached, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(pc::writeFramebufferPng(pc::Framebuffer{}, 0x12, testing::TempDir() + "empty.png",
                                       pc::Durability::cached, error));
  EXPECT_FALSE(error.empty());
  const std::string notPng = testing::TempDir() + "not_a.png";
  std::FILE* f = std::fopen(notPng.c_str(), "w");
  std::fputs("plain text", f);
  std::fclose(f);
  pc::Framebuffer back;
  EXPECT_FALSE(pc::readPng(notPng, back, error));
  EXPECT_FALSE(pc::readPng("/nonexistent.png", back, error));
  std::filesystem::remove(notPng);
}

TEST_F(Graphics, HorizontalTextsAreKeptAsTextsAndLeftOutOfTheShapes) {
  setcolor(RED);
  line(0, 103, 639, 103);  // under the text
  setcolor(YELLOW);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtextxy(100, 100, "\xDB\xDB");
  settextstyle(DEFAULT_FONT, VERT_DIR, 1);
  outtextxy(300, 300, "up");  // upright text stays part of the picture
  ASSERT_EQ(frame().texts.size(), 1u);
  const pc::GraphicsText& t = frame().texts[0];
  EXPECT_EQ(t.text, "\xDB\xDB");
  EXPECT_EQ(std::tie(t.left, t.top, t.right, t.bottom), std::make_tuple(92, 100, 107, 107));
  EXPECT_EQ(t.colour, YELLOW);
  EXPECT_EQ(t.anchor, pc::GraphicsText::Anchor::centre);
  EXPECT_EQ(getpixel(100, 103), static_cast<unsigned>(YELLOW));
  EXPECT_EQ(frame().shapes[103 * 640 + 100], RED);  // what the text covers
  EXPECT_EQ(frame().shapes[100 * 640 + 100], BLACK);
  int upright = 0;
  for (std::size_t i = 0; i < frame().pixels.size(); ++i) upright += frame().shapes[i] == YELLOW;
  EXPECT_GT(upright, 0);

  // A bar over the middle of a text erases it; one that only touches its edge does not.
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(400, 100, "ab");  // box 392..407 x 100..107
  bar(380, 90, 395, 120);
  EXPECT_EQ(frame().texts.size(), 2u);
  bar(95, 102, 105, 105);
  ASSERT_EQ(frame().texts.size(), 1u);
  EXPECT_EQ(frame().texts[0].text, "ab");
  cleardevice();
  EXPECT_TRUE(frame().texts.empty());
}

// A machine for batch pictures keeps no shapes plane; what it draws must not change, nor may
// the clearing that it skips on a screen with nothing drawn yet.
TEST(GraphicsShapes, AMachineWithoutShapesDrawsTheSamePicture) {
  std::vector<std::uint8_t> pictures[2];
  for (bool keep : {true, false}) {
    pc::MachineConfig config;
    config.keepShapes = keep;
    pc::installMachine(std::make_unique<pc::Machine>(host, config));
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(40, 40, "Working");
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(30, 30, 50, 60);
    cleardevice();
    setcolor(YELLOW);
    outtextxy(100, 100, "Moon");
    setwritemode(XOR_PUT);
    line(0, 0, 639, 479);
    line(0, 104, 200, 104);
    EXPECT_EQ(frame().shapes.empty(), !keep);
    pictures[keep] = frame().pixels;
    closegraph();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(std::count(pictures[0].begin(), pictures[0].end(), LIGHTRED), 0);
}
