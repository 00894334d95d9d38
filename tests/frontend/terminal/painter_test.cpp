#include "frontend/terminal/private/painter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/terminal/private/image_protocols.h"
#include "frontend/terminal/private/ncurses_api.h"

namespace qb::terminal {
namespace {

// ncurses on a 100x30 xterm whose output goes to a file; pictures go to a pipe we read back.
class TerminalPainter : public testing::Test {
 protected:
  void SetUp() override {
    setenv("COLUMNS", "100", 1);
    setenv("LINES", "30", 1);
    screenOut_ = std::tmpfile();
    screenIn_ = std::fopen("/dev/null", "r");
    screen_ = newterm("xterm-256color", screenOut_, screenIn_);
    ASSERT_NE(screen_, nullptr);
    ASSERT_EQ(pipe2(pictures_, O_NONBLOCK), 0);
  }
  void TearDown() override {
    endwin();
    delscreen(screen_);
    std::fclose(screenOut_);
    std::fclose(screenIn_);
    close(pictures_[0]);
    close(pictures_[1]);
  }

  Painter painter(PictureProtocol protocol) {
    PainterSetup setup;
    setup.ttyFd = pictures_[1];
    setup.protocol = protocol;
    setup.cellWidthPx = 8;
    setup.cellHeightPx = 16;
    return Painter(setup);
  }

  // What the painter wrote past ncurses since the last call.
  std::string sent() {
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(pictures_[0], buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
  }

 private:
  FILE* screenOut_ = nullptr;
  FILE* screenIn_ = nullptr;
  SCREEN* screen_ = nullptr;
  int pictures_[2] = {-1, -1};
};

TEST_F(TerminalPainter, APictureIsSentAgainOnlyWhenTheFrameChanged) {
  pc::Display display(pc::videomode::color80);
  display.setMode(pc::videomode::vga640x480);
  Painter p = painter(PictureProtocol::sixel);
  p.paint(display);
  std::string first = sent();
  EXPECT_NE(first.find("\x1bP0;1q\"1;1;616;462"), std::string::npos)
      << "4:3 within 77x29 cells of 8x16";
  EXPECT_NE(first.find("\x1b"
                       "7\x1b[1;1H\x1bP"),
            std::string::npos)
      << "at the left, the panel's room beside it";

  p.paint(display);
  EXPECT_EQ(sent(), "");

  display.framebuffer().pixels[640 + 360] = 14;
  p.paint(display);
  std::string second = sent();
  EXPECT_EQ(second.find("\x1bP"), second.rfind("\x1bP")) << "one picture";
  EXPECT_NE(second.find("$#14"), std::string::npos) << "with the new yellow pixel";
}

TEST_F(TerminalPainter, LeavingGraphicsTakesTheKittyPictureAway) {
  pc::Display display(pc::videomode::color80);
  Painter p = painter(PictureProtocol::kitty);
  display.setMode(pc::videomode::ega640x350);
  p.paint(display);
  std::string picture = sent();
  EXPECT_NE(picture.find("s=640,v=350,c=80,r=30"), std::string::npos);

  display.setMode(pc::videomode::color80);
  p.paint(display);
  EXPECT_EQ(sent().find(kittyDelete()), 0u);

  display.setMode(pc::videomode::ega640x350);
  p.paint(display);  // the same blank frame as before, but it was taken away: sent again
  EXPECT_NE(sent().find("a=T"), std::string::npos);
}

}  // namespace
}  // namespace qb::terminal
