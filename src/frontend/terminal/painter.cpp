#include "frontend/terminal/private/painter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "frontend/terminal/private/block_scaler.h"
#include "frontend/terminal/private/cell_chart.h"
#include "frontend/terminal/private/cell_style.h"
#include "frontend/terminal/private/image_protocols.h"
#include "frontend/terminal/private/ncurses_api.h"
#include "frontend/terminal/private/terminal_layout.h"
#include "pc/cp437.h"
#include "pc/descriptor_output.h"
#include "pc/side_panel.h"
#include "pc/text_wrap.h"

namespace qb::terminal {

namespace {

constexpr std::string_view saveCursor =
    "\x1b"
    "7";
constexpr std::string_view restoreCursor =
    "\x1b"
    "8";

std::string moveTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// One character cell through ncurses (ERR in the terminal's last cell, drawn all the same).
void putCell(int row, int col, wchar_t glyph, attr_t look, short pair) {
  const wchar_t text[2] = {glyph, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, look, pair, nullptr);
  mvadd_wch(row, col, &cell);
}

}  // namespace

Painter::Painter(const PainterSetup& setup) : setup_(setup) {
  for (int c = 0; c < 256; ++c) {
    char32_t u = pc::cp437ToUnicode(static_cast<std::uint8_t>(c));
    glyphs_[c] = static_cast<wchar_t>(u == 0 ? U' ' : u);
  }
  if (char* cap = tigetstr("Ss"); cap != nullptr && cap != reinterpret_cast<char*>(-1))
    cursorStyleCap_ = cap;
  setUpColours();
}

void Painter::setUpColours() {
  if (!setup_.colours || !has_colors() || start_color() == ERR || COLORS < 8) return;
  colours_ = true;
  colourCount_ = COLORS >= 256 ? 256 : COLORS >= 16 ? 16 : 8;
  fgCount_ = colourCount_ >= 16 ? 16 : 8;
  bgCount_ = fgCount_;
  if (fgCount_ * bgCount_ > COLOR_PAIRS) bgCount_ = 8;
  if (fgCount_ * bgCount_ > COLOR_PAIRS) fgCount_ = 8;
  // Pair 0 is grey on black, the PC's own default, so that erased areas look like the PC's.
  assume_default_colors(terminalColour(7, colourCount_), terminalColour(0, colourCount_));
  for (int bg = 0; bg < bgCount_; ++bg) {
    for (int fg = 0; fg < fgCount_; ++fg) {
      short pair = pairFor(fg, bg);
      if (pair != 0)
        init_pair(pair, terminalColour(fg, colourCount_), terminalColour(bg, colourCount_));
    }
  }
}

short Painter::pairFor(int fg, int bg) const {
  // Pairs are numbered bg * fgCount + fg, with grey on black and black on black swapped.
  int index = (bg % bgCount_) * fgCount_ + fg % fgCount_;
  constexpr int greyOnBlack = 7;
  if (index == greyOnBlack) return 0;
  if (index == 0) return greyOnBlack;
  return static_cast<short>(index);
}

void Painter::invalidate() {
  erase();
  clearok(curscr, TRUE);
  shadowValid_ = false;
  requestShown_ = false;
  frameValid_ = false;
  panelValid_ = false;
  if (pictureShown_ && setup_.protocol == PictureProtocol::kitty) raw_ += kittyDelete(kittyRoute());
  pictureShown_ = false;
  placeholdersShown_ = false;
  cursorStyle_ = -1;  // the terminal may have been reset meanwhile
}

std::string Painter::exitSequence() const {
  std::string bytes;
  if (setup_.protocol == PictureProtocol::kitty) bytes += kittyDelete(kittyRoute());
  if (cursorStyleCap_) bytes += terminfoString("Se");
  return bytes;
}

void Painter::paint(const pc::Display& display) {
  int mode = display.mode();
  if (mode != lastMode_) {
    invalidate();
    lastMode_ = mode;
  }
  TerminalLayout layout;  // none while the terminal asks to be enlarged
  if (!pc::isTextMode(mode)) {
    layout = paintGraphics(display);
  } else if (COLS < pc::textCols || LINES < pc::textRows) {
    paintEnlargeRequest();
  } else {
    layout = layoutText(COLS, LINES);
    screen_ = layout.screen;
    paintText(display);
    placeCursor(display);
  }
  screen_ = layout.screen;
  paintPanel(display.sidePanel(), layout.panel);
  refresh();
  if (!raw_.empty()) {
    pc::writeAll(setup_.ttyFd, raw_);
    raw_.clear();
  }
}

void Painter::paintText(const pc::Display& display) {
  const auto& memory = display.textMemory();
  for (int i = 0; i < pc::textRows * pc::textCols; ++i) {
    std::uint8_t ch = memory[i * 2], attr = memory[i * 2 + 1];
    auto cell = static_cast<std::uint16_t>(ch | attr << 8);
    if (shadowValid_ && shadow_[i] == cell) continue;
    shadow_[i] = cell;
    drawCell(i / pc::textCols, i % pc::textCols, ch, attr, display.mode());
  }
  shadowValid_ = true;
}

void Painter::drawCell(int row, int col, std::uint8_t ch, std::uint8_t attr, int mode) {
  bool mono = !colours_ || mode == pc::videomode::mono80;
  CellStyle style = mono ? monoStyle(attr, mode != pc::videomode::mono80) : colourStyle(attr);
  attr_t look = style.blink ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (mono) {
    if (style.bold) look |= A_BOLD;
    if (style.underline) look |= A_UNDERLINE;
    if (style.reverse) look |= A_REVERSE;
  } else {
    pair = pairFor(style.fg, style.bg);
    if (style.fg >= 8 && fgCount_ < 16) look |= A_BOLD;
  }
  putCell(screen_.row + row, screen_.col + col, style.invisible ? L' ' : glyphs_[ch], look, pair);
}

void Painter::placeCursor(const pc::Display& display) {
  pc::CursorShape shape = display.cursorShape();
  int row = display.cursorRow(), col = display.cursorCol();
  if (shape.hidden() || row < 0 || row >= pc::textRows || col < 0 || col >= pc::textCols) {
    setCursor(0, false);
    return;
  }
  move(screen_.row + row, screen_.col + col);
  // Two scan lines (6-7, 12-13) is the normal underline; more (3-7, 5-13) the insert block.
  int start = shape.start & 0x1F, end = shape.end & 0x1F;
  setCursor(1, start > end || end - start >= 2);
}

void Painter::setCursor(int visibility, bool block) {
  if (visibility != 0 && cursorStyleCap_) {
    int style = block ? 1 : 3;  // blinking block, blinking underline
    if (style != cursorStyle_) raw_ += tiparm(cursorStyleCap_, style);
    cursorStyle_ = style;
  } else if (visibility != 0 && block) {
    visibility = 2;  // the terminal's "very visible" cursor stands for the block
  }
  if (visibility == cursorVisibility_) return;
  if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
  cursorVisibility_ = visibility;
}

void Painter::paintEnlargeRequest() {
  setCursor(0, false);
  if (requestShown_) return;
  requestShown_ = true;
  shadowValid_ = false;
  erase();
  std::string text = "Please enlarge the terminal to at least 80x25; it is " +
                     std::to_string(COLS) + "x" + std::to_string(LINES) + ".";
  std::vector<std::string> lines = pc::wrapWords(text, static_cast<std::size_t>(std::max(COLS, 1)));
  int shown = std::min<int>(static_cast<int>(lines.size()), LINES);
  int top = (LINES - shown) / 2;
  for (int i = 0; i < shown; ++i) {
    mvaddstr(top + i, (COLS - static_cast<int>(lines[i].size())) / 2, lines[i].c_str());
  }
}

TerminalLayout Painter::paintGraphics(const pc::Display& display) {
  setCursor(0, false);
  const pc::Framebuffer& frame = display.framebuffer();
  if (frame.widthPx <= 0 || frame.heightPx <= 0) return {};
  const bool asCells = setup_.protocol == PictureProtocol::cells || COLS < 2 || LINES < 2;
  if (asCells && (COLS < pc::textCols || LINES < pc::textRows)) {
    // Fewer cells than the text screens have would crowd the chart's texts into each other: the
    // chart asks for room as they do (a picture is only scaled down).
    paintEnlargeRequest();
    return {};
  }
  const TerminalLayout layout = asCells ? layoutCellChart(COLS, LINES) : pictureLayout();
  if (frameValid_ && frame.pixels == lastPixels_ && frame.texts == lastTexts_) return layout;
  lastPixels_ = frame.pixels;
  lastTexts_ = frame.texts;
  frameValid_ = true;
  bool twoColour = display.mode() == pc::videomode::cga640x200;
  if (asCells) {
    paintCellChart(frame, twoColour, layout.screen);
  } else {
    paintPicture(frame, twoColour, layout.screen);
  }
  return layout;
}

void Painter::paintCellChart(const pc::Framebuffer& frame, bool twoColour, const CellArea& area) {
  std::vector<ChartCell> cells = drawCellChart(frame, area.cols, area.rows, setup_.cellDots);
  // CGA's two colours are black and white.
  auto shade = [&](std::uint8_t c) -> int { return twoColour ? (c ? 15 : 0) : c; };
  for (int row = 0; row < area.rows; ++row) {
    for (int col = 0; col < area.cols; ++col) {
      const ChartCell& c = cells[static_cast<std::size_t>(row) * area.cols + col];
      int fg = shade(c.fg), bg = shade(c.bg);
      auto glyph = static_cast<wchar_t>(c.glyph);
      attr_t look = A_NORMAL;
      short pair = 0;
      if (!colours_) {
        // Without colours a text on a coloured ground stands out in reverse video.
        if (c.text && bg != 0) look |= A_REVERSE;
        if (c.text && fg == 0 && bg == 0) glyph = L' ';
      } else {
        // Without bright backgrounds an upper half block turns over to keep its bright lower half.
        if (glyph == L'▀' && bg >= 8 && fg < 8 && bgCount_ < 16) {
          glyph = L'▄';
          std::swap(fg, bg);
        }
        if (bg >= 8 && bgCount_ < 16) bg &= 7;
        pair = pairFor(fg, bg);
        if (fg >= 8 && fgCount_ < 16) look |= A_BOLD;
      }
      putCell(area.row + row, area.col + col, glyph, look, pair);
    }
  }
}

// The lines the program offers beside the screen, in the chart scale's light green, one cell in
// from the panel's left edge below a blank row; a line too long for it wraps, and what does not
// fit below is left out.
void Painter::paintPanel(const pc::PanelForms& forms, const CellArea& panel) {
  if (panelValid_ && forms == lastPanel_ && panel == lastPanelArea_) return;
  panelValid_ = true;
  lastPanel_ = forms;
  lastPanelArea_ = panel;
  // Below a blank row, from one column in.
  const std::vector<std::string> shown =
      pc::fitPanel(forms, static_cast<std::size_t>(std::max(panel.cols - 1, 0)),
                   static_cast<std::size_t>(std::max(panel.rows - 1, 0)));
  const short pair = colours_ ? pairFor(10, 0) : 0;
  const attr_t look = colours_ && fgCount_ < 16 ? A_BOLD : A_NORMAL;
  for (int row = 0; row < panel.rows; ++row) {
    const std::string* line =
        row >= 1 && row - 1 < static_cast<int>(shown.size()) ? &shown[row - 1] : nullptr;
    for (int col = 0; col < panel.cols; ++col) {
      const int k = col - 1;
      wchar_t glyph = L' ';
      if (line && k >= 0 && k < static_cast<int>(line->size()))
        glyph = static_cast<wchar_t>(pc::cp437ToUnicode(static_cast<std::uint8_t>((*line)[k])));
      putCell(panel.row + row, panel.col + col, glyph, look, pair);
    }
  }
}

void Painter::cellPixels(int& width, int& height) const {
  width = setup_.cellWidthPx;
  height = setup_.cellHeightPx;
  if (width > 0 && height > 0) return;
  winsize size{};
  if (ioctl(setup_.ttyFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      size.ws_xpixel > 0 && size.ws_ypixel > 0) {
    width = size.ws_xpixel / size.ws_col;
    height = size.ws_ypixel / size.ws_row;
  }
  if (width <= 0 || height <= 0) {
    width = 8;  // small enough that a picture sized for it fits any usual font
    height = 16;
  }
}

KittyRoute Painter::kittyRoute() const {
  return setup_.throughTmux ? KittyRoute::tmux : KittyRoute::direct;
}

TerminalLayout Painter::pictureLayout() const {
  int cellWidth, cellHeight;
  cellPixels(cellWidth, cellHeight);
  int cols = pictureCols(COLS), rows = LINES;
  if (setup_.protocol == PictureProtocol::kitty && setup_.throughTmux) {
    // As many as the placeholder cells can number.
    cols = std::min(cols, kittyPlaceholderLimit);
    rows = std::min(rows, kittyPlaceholderLimit);
  } else if (setup_.protocol == PictureProtocol::sixel) {
    rows = LINES - 1;  // off the last line, where a sixel picture would scroll the screen
  }
  const GridSize cells = fitFourByThree(cols, rows, cellWidth, cellHeight);
  return layoutPicture(COLS, LINES, cells.cols, cells.rows);
}

void Painter::paintPicture(const pc::Framebuffer& frame, bool twoColour, const CellArea& at) {
  int cellWidth, cellHeight;
  cellPixels(cellWidth, cellHeight);
  const GridSize cells{at.cols, at.rows};
  std::string image;
  const bool placeholders = setup_.protocol == PictureProtocol::kitty && setup_.throughTmux;
  if (setup_.protocol == PictureProtocol::kitty) {
    // The terminal scales the picture onto the cells: send it as it is.
    points_.assign(frame.pixels.begin(), frame.pixels.end());
    if (twoColour) {
      for (std::uint8_t& p : points_) p = p ? 15 : 0;
    }
    image = kittyImage(points_, {frame.widthPx, frame.heightPx}, cells, kittyRoute());
  } else {
    // Sixel pixels are the terminal's own: scale to the cells.
    GridSize pixels = fitFourByThree(cells.cols * cellWidth, cells.rows * cellHeight, 1, 1);
    std::uint8_t background = backgroundOf(frame);
    sampleGrid(frame, pixels, background, points_);
    if (twoColour) {
      for (std::uint8_t& p : points_) p = p ? 15 : 0;
    }
    image = sixelImage(points_, pixels);
  }
  const int top = at.row, left = at.col;
  raw_ += saveCursor;
  if (placeholders) {
    // The picture shows in these cells, which stay while it is sent again.
    raw_ += image;
    if (!placeholdersShown_) {
      raw_ += "\x1b[38;5;" + std::to_string(kittyPictureId) + "m";
      for (int row = 0; row < cells.rows; ++row)
        raw_ += moveTo(top + row, left) + kittyPlaceholderRow(row, cells.cols);
      placeholdersShown_ = true;
    }
  } else {
    raw_ += moveTo(top, left);
    raw_ += image;
  }
  raw_ += restoreCursor;  // with the colours saved
  pictureShown_ = true;
}

}  // namespace qb::terminal
