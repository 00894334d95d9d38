// Print jobs end to end: a picture in the display's framebuffer, printed to a date file, read
// back and decoded command by command.
#include "print/raster_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "scratch_directory.h"

using namespace std::string_literals;

namespace qb {
namespace {

// Walks a printer stream: expect() checks the next bytes, take() returns them.
class Stream {
 public:
  explicit Stream(std::string bytes) : bytes_(std::move(bytes)) {}
  bool expect(const std::string& prefix) {
    if (bytes_.compare(at_, prefix.size(), prefix) != 0) {
      ADD_FAILURE() << "at " << at_ << " expected " << ::testing::PrintToString(prefix) << " found "
                    << ::testing::PrintToString(bytes_.substr(at_, prefix.size()));
      return false;
    }
    at_ += prefix.size();
    return true;
  }
  std::string take(std::size_t n) {
    std::string part = bytes_.substr(at_, n);
    at_ += n;
    return part;
  }
  void skipTo(const std::string& marker) {
    const std::size_t found = bytes_.find(marker, at_);
    ASSERT_NE(found, std::string::npos) << ::testing::PrintToString(marker);
    at_ = found + marker.size();
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

class PrintJobTest : public testing::ScratchDirectory {
 protected:
  void screen(int mode) { display_.setMode(mode); }
  void fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    pc::Framebuffer& fb = display_.framebuffer();
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        fb.pixels[static_cast<std::size_t>(y) * fb.widthPx + x] = colour;
      }
    }
  }
  // The chart's job: the whole screen 8 inches wide, offsets of an inch.
  std::string printChart(int model) {
    const pc::Framebuffer& fb = display_.framebuffer();
    const PrintJob job{.printerModel = model, .output = "F0916.DAT", .inkTable = chartInkTable()};
    const PrintResult r =
        printScreen(job, display_, {0, 0, fb.widthPx - 1, fb.heightPx - 1, 800, 0, 100, 100});
    EXPECT_TRUE(r.ok) << r.failure;
    return readFile("F0916.DAT");
  }
  pc::Display display_{pc::videomode::color80};
};

// 640 x 350 at 60 x 72 dpi: 576 rows in 72 bands of 8, lines of 360 columns. The right half of
// the screen's top half is inked: the right edge prints first, so the first 288 rows (36 bands)
// carry ink in their first 180 columns.
TEST_F(PrintJobTest, HeadPrinterBandsOfTheTurnedPicture) {
  screen(pc::videomode::ega640x350);
  fill(320, 0, 639, 174, 12);
  Stream s(printChart(46));
  s.expect("\x1B\x41\x08");  // line spacing 8/72
  for (int band = 0; band < 72; ++band) {
    SCOPED_TRACE("band " + std::to_string(band));
    ASSERT_TRUE(s.expect("\x1BK\x68\x01"));
    const std::string data = s.take(360);
    const char inked = band < 36 ? '\xFF' : '\0';
    EXPECT_EQ(data, std::string(180, inked) + std::string(180, '\0'));
    ASSERT_TRUE(s.expect("\r\n"));
  }
  s.expect("\x1B\x32\x0C\x1B@");  // spacing back, form feed, reset
  EXPECT_TRUE(s.atEnd());
}

// The same screen on a 100 dpi raster printer: 800 lines of 75 bytes. 800 rows show 640 screen
// columns, so 160 rows repeat the line before them, and every other pair of lines differs when
// each screen column has its own pattern.
TEST_F(PrintJobTest, RasterLinesRepeatForTheSameScreenColumn) {
  screen(pc::videomode::ega640x350);
  for (int x = 0; x < 640; ++x) fill(x, x % 350, x, x % 350, 15);
  Stream s(printChart(11));
  s.expect("\x1B*t100R\x1B*r1A");  // positioning has no units for this model: nothing sent
  std::string previous;
  int repeats = 0;
  for (int line = 0; line < 800; ++line) {
    ASSERT_TRUE(s.expect("\x1B*b75W")) << line;
    const std::string data = s.take(75);
    if (data == previous) ++repeats;
    previous = data;
  }
  EXPECT_EQ(repeats, 160);
  s.expect("\x1B*rB\x0C\x1B\x45");
  EXPECT_TRUE(s.atEnd());
}

// On the colour head printer each band has seven passes, each started with ESC r and its pass
// number and ended with a carriage return; yellow prints in pass 4 only, white in none.
TEST_F(PrintJobTest, ColourPassesOfYellowAndWhite) {
  screen(pc::videomode::ega640x350);
  fill(0, 0, 639, 174, 14);
  fill(0, 175, 639, 349, 15);
  Stream s(printChart(44));
  s.expect("\x1B@\r");
  // Offsets of an inch: 15 units across, then 15 line feeds down.
  s.expect("\x1Bg\x1Bl\x0F"s + "\x1B\x41\x04" + std::string(15, '\n'));
  s.expect("\x1B\x33\x18");
  for (int band = 0; band < 60; ++band) {
    for (int pass = 0; pass < 7; ++pass) {
      SCOPED_TRACE("band " + std::to_string(band) + " pass " + std::to_string(pass));
      ASSERT_TRUE(s.expect("\x1Br"s + static_cast<char>(pass) + "\x1B*'\x38\x04"));
      const std::string data = s.take(1080 * 3);
      // Screen rows 0 to 174 cover the first 539 of the 1080 columns.
      const std::string yellow(539 * 3, pass == 4 ? '\xFF' : '\0');
      EXPECT_EQ(data, yellow + std::string(541 * 3, '\0'));
      ASSERT_TRUE(s.expect("\r"));
    }
    ASSERT_TRUE(s.expect("\r\n"));
  }
  s.expect("\x1B\x33$\x0C\x1B@\r");
  EXPECT_TRUE(s.atEnd());
}

// At 300 dpi page row 0 maps one column past the screen and the last printed column one row
// below it; both are held inside the picture, so the right column and the bottom row print.
TEST_F(PrintJobTest, MappingsThatRoundPastTheScreenStayInside) {
  screen(pc::videomode::vga640x480);
  fill(639, 0, 639, 479, 15);
  fill(0, 479, 639, 479, 15);
  Stream s(printChart(100));
  s.expect("\x1B\x12Q3 ");  // the positioning segment has no units: not sent
  s.expect("\x1B\x12 -14 \x1B\x12\n-57 ");
  const std::string lineStart = "\x1B\x12\n+1 \x1B\x12G3,1800,1,1,1,,@";
  std::set<int> fullLines;
  for (int r = 0; r < 2400; ++r) {
    ASSERT_TRUE(s.expect(lineStart)) << r;
    const std::string data = s.take(225);
    if (data == std::string(225, '\xFF')) {
      fullLines.insert(r);
    } else {
      EXPECT_EQ(static_cast<unsigned char>(data.back()) & 1, 1) << "row " << r;
    }
  }
  EXPECT_EQ(fullLines, (std::set<int>{0, 1, 2, 3, 4}));
  s.expect("\x1B\x12 +14 \x1B\x12\n+57 \x0C\x1B\x1F\r\x1B\x1E\t");
  EXPECT_TRUE(s.atEnd());
}

// The two-colour screen inks its pixel value 1 although the ink table only inks 8 to 15.
TEST_F(PrintJobTest, TwoColourScreenInksPixelValueOne) {
  screen(pc::videomode::cga640x200);
  fill(0, 0, 639, 99, 1);
  Stream s(printChart(46));
  s.expect("\x1B\x41\x08");
  for (int band = 0; band < 72; ++band) {
    ASSERT_TRUE(s.expect("\x1BK\x68\x01"));
    EXPECT_EQ(s.take(360), std::string(180, '\xFF') + std::string(180, '\0')) << band;
    ASSERT_TRUE(s.expect("\r\n"));
  }
}

// The colour ink-jet takes one plane per colour bit, "V" for all but the last plane of a line.
TEST_F(PrintJobTest, ColourRasterPlanes) {
  screen(pc::videomode::vga640x480);
  fill(0, 0, 639, 479, 0x5);  // planes 0 and 2
  Stream s(printChart(57));
  s.expect("\x1B*t180R\x1B*r4U");
  s.skipTo("\x1B*v15I");  // the end of the palette, tested with the templates
  s.expect("\x1B&a720h720V\x1B*r1A");
  for (int r = 0; r < 1440; ++r) {
    for (int plane = 0; plane < 4; ++plane) {
      ASSERT_TRUE(s.expect("\x1B*b135"s + (plane == 3 ? "W" : "V"))) << r;
      EXPECT_EQ(s.take(135), std::string(135, plane % 2 == 0 ? '\xFF' : '\0')) << r;
    }
  }
  s.expect("\x1B*rB\x0C\x1B\x45");
  EXPECT_TRUE(s.atEnd());
}

TEST_F(PrintJobTest, FailuresAreReportedWithTheirReason) {
  screen(pc::videomode::ega640x350);
  std::ofstream(dir_ / "lp0").put('\0');  // a stand-in device that exists, so it is opened
  setEnv("QUILLBROOK_LPT1", (dir_ / "lp0").string());
  setEnv("QUILLBROOK_LPT2", (dir_ / "missing").string());
  PrintJob job{.printerModel = 46, .output = "LPT1", .inkTable = chartInkTable()};
  const PrintArea whole{0, 0, 639, 349, 800, 0, 100, 100};
  {
    const testing::FileSizeLimit full(512);
    EXPECT_EQ(printScreen(job, display_, whole).failure, "cannot write LPT1: File too large");
  }
  EXPECT_EQ(readFile(dir_ / "lp0").size(), 512u);  // the part that fitted, nothing after
  job.output = "LPT2";
  EXPECT_EQ(printScreen(job, display_, whole).failure,
            "cannot open LPT2: No such file or directory");
  job.output = "../F0916.DAT";
  EXPECT_EQ(printScreen(job, display_, whole).failure, "cannot open ../F0916.DAT: no such output");
  screen(pc::videomode::color80);
  job.output = "F0916.DAT";
  EXPECT_FALSE(printScreen(job, display_, whole).ok);
}

// A picture held in memory prints as the screen showing the same pixels does, byte for byte, on
// head, raster, colour-pass and colour-plane printers; one of another width, or of a mode
// without graphics, is refused.
TEST_F(PrintJobTest, APictureInMemoryPrintsAsTheScreen) {
  for (int mode :
       {pc::videomode::vga640x480, pc::videomode::ega640x350, pc::videomode::cga640x200}) {
    screen(mode);
    pc::Framebuffer& fb = display_.framebuffer();
    std::mt19937 random(static_cast<unsigned>(mode));
    const bool twoColour = mode == pc::videomode::cga640x200;
    for (std::size_t i = 0; i < fb.pixels.size(); i += 1 + random() % 7)
      fb.pixels[i] = static_cast<std::uint8_t>(random() % (twoColour ? 2 : 16));
    const PrintArea whole{0, 0, fb.widthPx - 1, fb.heightPx - 1, 800, 600, 100, 100};
    for (int model : {46, 11, 44, 57}) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " model " << model);
      const PrintJob job{.printerModel = model, .output = "F0916.DAT", .inkTable = chartInkTable()};
      ASSERT_TRUE(printScreen(job, display_, whole).ok);
      const std::string fromScreen = readFile("F0916.DAT");
      pc::PrinterOutput device(job.output);
      ASSERT_TRUE(printPicture(job, fb, mode, whole, device).ok);
      EXPECT_TRUE(readFile("F0916.DAT") == fromScreen);
    }
  }
  pc::Framebuffer narrow;
  narrow.widthPx = 320;
  narrow.heightPx = 200;
  narrow.pixels.resize(320 * 200);
  const PrintJob job{.printerModel = 46, .output = "F0916.DAT", .inkTable = chartInkTable()};
  for (int mode : {pc::videomode::vga640x480, pc::videomode::color80}) {
    pc::PrinterOutput device(job.output);
    EXPECT_FALSE(printPicture(job, narrow, mode, {0, 0, 319, 199, 800, 600, 0, 0}, device).ok);
  }
}

}  // namespace
}  // namespace qb
