#pragma once
// Draws the emulated display on the terminal through ncurses: the 80x25 text screen centred,
// or a graphics mode as a picture (kitty, sixel) or as a cell chart (dots and real texts). Text
// cells are kept in a shadow copy so that only cells that changed are handed to ncurses; a
// graphics frame is kept whole so that an unchanged picture is not sent again.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/terminal/private/cell_chart.h"       // for CellDots
#include "frontend/terminal/private/image_protocols.h"  // for KittyRoute
#include "frontend/terminal/private/terminal_layout.h"
#include "pc/display.h"

namespace qb::terminal {

enum class PictureProtocol { cells, kitty, sixel };

struct PainterSetup {
  int ttyFd = 1;        // where pictures and cursor shapes are written
  bool colours = true;  // use the terminal's colours when it has them
  PictureProtocol protocol = PictureProtocol::cells;
  CellDots cellDots = CellDots::braille;  // how a cell chart draws its picture
  int cellWidthPx = 0;                    // the terminal's cell in pixels, 0 when it did not say
  int cellHeightPx = 0;
  bool throughTmux = false;  // kitty pictures go through tmux to the terminal outside it
};

class Painter {
 public:
  // Call after ncurses has started.
  explicit Painter(const PainterSetup& setup);

  // Draws `display` as it is now and moves the cursor.
  void paint(const pc::Display& display);
  // Forgets what the terminal shows, so that the next paint draws everything (after a resize).
  void invalidate();
  // The cells the PC screen was last painted in (empty while the terminal asks for room).
  const CellArea& screenArea() const { return screen_; }
  // True when colours are shown.
  bool colours() const { return colours_; }
  // The bytes that take back what the painter switched on (pictures, the cursor shape), to be
  // written before ncurses ends.
  std::string exitSequence() const;

 private:
  void setUpColours();
  short pairFor(int fg, int bg) const;
  void paintText(const pc::Display& display);
  void drawCell(int row, int col, std::uint8_t ch, std::uint8_t attr, int mode);
  void placeCursor(const pc::Display& display);
  void setCursor(int visibility, bool block);
  void paintEnlargeRequest();
  TerminalLayout paintGraphics(const pc::Display& display);
  void paintCellChart(const pc::Framebuffer& frame, bool twoColour, const CellArea& area);
  void paintPanel(const pc::PanelForms& forms, const CellArea& panel);
  TerminalLayout pictureLayout() const;
  void paintPicture(const pc::Framebuffer& frame, bool twoColour, const CellArea& at);
  void cellPixels(int& width, int& height) const;
  KittyRoute kittyRoute() const;

  PainterSetup setup_;
  bool colours_ = false;
  int fgCount_ = 8;  // colours usable as foreground (8: bright ones shown bold)
  int bgCount_ = 8;  // colours usable as background
  int colourCount_ = 8;
  std::array<wchar_t, 256> glyphs_{};
  const char* cursorStyleCap_ = nullptr;  // terminfo Ss, when the terminal sets cursor styles

  int lastMode_ = -1;
  CellArea screen_;
  bool shadowValid_ = false;
  std::array<std::uint16_t, pc::textRows * pc::textCols> shadow_{};
  bool requestShown_ = false;
  bool frameValid_ = false;
  std::vector<std::uint8_t> lastPixels_;
  std::vector<pc::GraphicsText> lastTexts_;
  bool panelValid_ = false;
  pc::PanelForms lastPanel_;
  CellArea lastPanelArea_;
  std::vector<std::uint8_t> points_;  // scratch grid, kept to avoid reallocating
  bool pictureShown_ = false;
  bool placeholdersShown_ = false;  // the cells a picture through tmux shows in are written
  int cursorVisibility_ = -1;
  int cursorStyle_ = -1;
  std::string raw_;  // escape sequences to write after ncurses has updated the screen
};

}  // namespace qb::terminal
