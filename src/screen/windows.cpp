/*
 * Keeps overlapping windows as a linked stack of rectangles whose cells move between video memory
 * and one buffer per window. Whatever writes into a window first goes through raiseWindow, so the
 * write can go straight to the screen without touching a window above. A buffer holds the covered
 * cells while its window is shown and the window's own image while it is peeled off; peeled
 * windows must therefore be laid back from the lowest up. Cursor and scroll positions are stored
 * relative to the inner area and become screen positions when used.
 */
#include "screen/windows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "pc/machine.h"
#include "pc/services.h"
#include "screen/attributes.h"
#include "screen/frames.h"

namespace qb {

namespace {

// The edges are outer screen positions, frame included, while cursor and scroll limits count from
// the inner area. below and above are handles that link the stack in both directions, with -1 at
// either end.
struct TextWindow {
  int top = 0, bottom = 0, left = 0, right = 0;
  int cursorRow = 0, cursorCol = 0;
  int scrollTop = 0, scrollBottom = 0;
  int frameStyle = 0;
  int textAttr = attr::greyOnBlack, frameAttr = attr::greyOnBlack;
  int below = -1, above = -1;
  bool inUse = false;
  // An int of 0 or 1 because it is added to coordinates as the frame's thickness.
  int hasFrame = 0;
  // While on screen: the cells the window covers.
  std::vector<std::uint8_t> saved;
  // The cells under the drop shadow, empty for a window without one.
  std::vector<std::uint8_t> rightStrip, bottomStrip;
};

// The open windows and their stacking order, kept by the machine.
struct WindowStack {
  std::array<TextWindow, maxWindows> windows;
  int topHandle = -1;
};
WindowStack& stack() { return pc::machine().programState<WindowStack>(); }
// Does not check h, so callers test isOpen or raiseWindow first. The slots sit in a fixed array,
// so a reference stays valid while other windows open or close.
TextWindow& window(int h) { return stack().windows[h]; }

constexpr std::uint8_t shadowAttr = attr::greyOnBlack;
constexpr int offScreenRow = 30;

// The range test comes first and keeps a bad handle from indexing the array.
bool isOpen(int h) { return h >= 0 && h < maxWindows && window(h).inUse; }

// Swaps the window's buffer with the screen cells under it. Applied to a window on screen it
// takes the window's image into the buffer and shows what lay below; applied again it lays the
// image back down and keeps what is now below. Peeling and restacking are both this exchange.
void exchangeWithScreen(TextWindow& w) {
  std::uint8_t* video = pc::textVideoMemory();
  const std::size_t rowBytes = static_cast<std::size_t>(w.right - w.left + 1) * 2;
  std::uint8_t* saved = w.saved.data();
  for (int row = w.top; row <= w.bottom; ++row, saved += rowBytes) {
    // A row is 80 cells of 2 bytes, hence 160. Nothing is clipped here: openWindow admits only
    // rectangles that lie on the screen.
    std::uint8_t* cells = video + row * 160 + w.left * 2;
    std::swap_ranges(cells, cells + rowBytes, saved);
  }
  pc::textVideoWritten();
}

// Exchanges every window from the top of the stack down to, but not including, `stop`.
void peelDownTo(int stop) {
  WindowStack& s = stack();
  // Goes from the top downwards, since only the topmost remaining window has its full image on the
  // screen. The links stay as they are, so restackFrom can walk back up them.
  for (int w = s.topHandle; w != stop && w != -1; w = s.windows[w].below)
    exchangeWithScreen(s.windows[w]);
}

// Exchanges every window from `from` up to the top of the stack.
void restackFrom(int from) {
  WindowStack& s = stack();
  for (int w = from; w != -1; w = s.windows[w].above) exchangeWithScreen(s.windows[w]);
}

void placeHardwareCursor(const TextWindow& w) {
  setCursor(w.top + w.hasFrame + w.cursorRow, w.left + w.hasFrame + w.cursorCol);
}

void saveShadowStrip(int top, int left, int bottom, int right, std::vector<std::uint8_t>& under) {
  under.assign(rectBytes(top, left, bottom, right), 0);
  saveRect(top, left, bottom, right, under);
  std::vector<std::uint8_t> shaded = under;
  // Odd bytes are the attributes; the characters at even offsets stay readable in the shadow.
  for (std::size_t i = 1; i < shaded.size(); i += 2) shaded[i] = shadowAttr;
  restoreRect(top, left, bottom, right, shaded);
}

void writeTitle(int h, int row, std::string_view text, TitlePosition position) {
  if (raiseWindow(h) < 0) return;
  const TextWindow& w = window(h);
  if (!w.hasFrame) return;
  const int length = static_cast<int>(text.size());
  int col = w.left + 2;
  if (position == TitlePosition::right) col = w.right - 2 - length;
  if (position == TitlePosition::center)
    col = w.left + std::max(0, windowLastCol(h) + 3 - length) / 2;
  col = std::max(col, 0);
  // Cuts the title at the screen's edge only, because putString does not wrap; a title wider than
  // the window is not cut to fit it.
  text = text.substr(0, static_cast<std::size_t>(std::max(0, screenCols - col)));
  setCursor(row, col);
  putString(text, w.frameAttr);
  setCursor(offScreenRow, 0);
}

void newLine(int h) {
  TextWindow& w = window(h);
  // On the last scroll row the text moves up and the cursor row stays, so the next line is written
  // on the row just blanked.
  if (w.cursorRow == w.scrollBottom)
    windowScroll(h, ScrollDirection::up, 1);
  else
    ++w.cursorRow;
}

}  // namespace

int openWindow(int top, int left, int bottom, int right, int style) {
  WindowStack& s = stack();
  // Maps the current colours for the display in force, so that the attributes copied into the
  // window below are already mapped.
  setColors(textAttr(), frameAttr());
  int h = 0;
  while (h < maxWindows && s.windows[h].inUse) ++h;
  if (h == maxWindows) return -1;
  if (top < 0 || left < 0 || bottom >= screenRows || right >= screenCols || top > bottom ||
      left > right)
    return -1;

  TextWindow& w = s.windows[h];
  w = TextWindow{};
  w.top = top;
  w.bottom = bottom;
  w.left = left;
  w.right = right;
  w.frameStyle = style;
  w.hasFrame = style != 0 ? 1 : 0;
  // The last inner row: edges 5 and 12 with a frame give 12 - 5 - 2 = 5, rows 0 to 5.
  w.scrollBottom = bottom - top - 2 * w.hasFrame;
  w.textAttr = textAttr();
  w.frameAttr = frameAttr();
  w.below = s.topHandle;
  w.inUse = true;
  w.saved.assign(rectBytes(top, left, bottom, right), 0);
  if (s.topHandle != -1) s.windows[s.topHandle].above = h;
  s.topHandle = h;

  // Must come before the blanking, or the covered cells would be lost.
  saveRect(top, left, bottom, right, w.saved);
  scrollRegion(top, left, bottom, right, ScrollDirection::up, 0, w.textAttr);
  if (w.hasFrame) drawFrame(top, left, bottom, right, style, w.frameAttr);
  // The window is already linked in as the top, so the raise inside windowGoto returns at once
  // without exchanging anything.
  windowGoto(h, 0, 0);
  return h;
}

int openShadowWindow(int top, int left, int bottom, int right, int style) {
  int h = openWindow(top, left, bottom, right, style);
  if (h < 0) return h;
  TextWindow& w = window(h);
  saveShadowStrip(top + 1, right + 1, bottom + 1, right + 2, w.rightStrip);
  // For edges 11, 48, 20, 71 the right strip covers columns 72 to 73 of rows 12 to 21 and this one
  // columns 50 to 72 of row 21. Cell (21, 72) is in both, so it is saved here already shaded.
  saveShadowStrip(bottom + 1, left + 2, bottom + 1, right + 1, w.bottomStrip);
  return h;
}

int closeWindow(int h) {
  WindowStack& s = stack();
  if (!isOpen(h)) return -1;
  TextWindow& w = s.windows[h];
  // Copied now because the slot is cleared before the windows above are restacked.
  const int above = w.above, below = w.below;
  const bool wasTop = h == s.topHandle;

  peelDownTo(h);
  // With the windows above peeled off, the covered cells can be written back directly; the
  // window's own image is dropped, not kept.
  restoreRect(w.top, w.left, w.bottom, w.right, w.saved);
  if (wasTop) {
    s.topHandle = below;
    if (below != -1) s.windows[below].above = -1;
  } else {
    s.windows[above].below = below;
    if (below != -1) s.windows[below].above = above;
  }
  // Frees the slot for openWindow and releases its buffers.
  w = TextWindow{};
  if (!wasTop) restackFrom(above);

  if (s.topHandle != -1)
    placeHardwareCursor(s.windows[s.topHandle]);
  else
    setCursor(0, 0);
  return 0;
}

void closeShadowWindow(int h) {
  if (!isOpen(h)) return;
  TextWindow& w = window(h);
  // The strips share their corner cell; putting them back in the reverse order of taking them
  // leaves that cell as it was before the shadow.
  if (!w.bottomStrip.empty())
    restoreRect(w.bottom + 1, w.left + 2, w.bottom + 1, w.right + 1, w.bottomStrip);
  if (!w.rightStrip.empty())
    restoreRect(w.top + 1, w.right + 1, w.bottom + 1, w.right + 2, w.rightStrip);
  closeWindow(h);
}

int raiseWindow(int h) {
  WindowStack& s = stack();
  if (!isOpen(h)) return -1;
  if (h == s.topHandle) return 1;
  TextWindow& w = s.windows[h];

  // Raising A in a stack A, B, C peels C and B, lifts A out, lays B and C down again and puts A
  // over them. Each buffer then holds what its window covers in the new order.
  peelDownTo(h);
  exchangeWithScreen(w);
  const int above = w.above;
  s.windows[above].below = w.below;
  if (w.below != -1) s.windows[w.below].above = above;
  // Runs before the window is linked above the old top; otherwise the walk would reach it and
  // exchange it too.
  restackFrom(above);
  exchangeWithScreen(w);

  s.windows[s.topHandle].above = h;
  w.below = s.topHandle;
  w.above = -1;
  s.topHandle = h;
  placeHardwareCursor(w);
  return 1;
}

int topWindow() { return stack().topHandle; }

void windowGoto(int h, int row, int col) {
  if (raiseWindow(h) < 0) return;
  TextWindow& w = window(h);
  // Beyond the inner area the last inner row or column; the upper limit wins in a window too
  // small to have an inner area.
  const int screenRow = std::min(std::max(w.top + row, w.top) + w.hasFrame, w.bottom - w.hasFrame);
  const int screenCol = std::min(std::max(w.left + col, w.left) + w.hasFrame, w.right - w.hasFrame);
  w.cursorRow = screenRow - w.top - w.hasFrame;
  w.cursorCol = screenCol - w.left - w.hasFrame;
  setCursor(screenRow, screenCol);
}

int windowPrint(int h, std::string_view text) {
  if (!isOpen(h)) return -1;
  TextWindow& w = window(h);
  // Raises the window before the first write and brings the hardware cursor to where the last
  // print ended.
  windowGoto(h, w.cursorRow, w.cursorCol);
  const int lastCol = windowLastCol(h);
  for (char c : text) {
    switch (c) {
      case '\t':
        // With lastCol 20 a tab at column 12 goes to 20, but at 13 it returns to column 0 of the
        // same row.
        w.cursorCol = lastCol - 8 >= w.cursorCol ? w.cursorCol + 8 : 0;
        break;
      case '\r':
        w.cursorCol = 0;
        break;
      case '\n':
        w.cursorCol = 0;
        newLine(h);
        break;
      case '\f':
        windowClear(h);
        break;
      default:
        putCellAdvance(static_cast<std::uint8_t>(c), w.textAttr);
        if (w.cursorCol < lastCol) {
          ++w.cursorCol;
          continue;  // the hardware cursor moved with the write
        }
        // The wrap happens as soon as the last column is filled, so a line feed right after a full
        // line leaves an empty row.
        w.cursorCol = 0;
        newLine(h);
        break;
    }
    // Needed after a control character or a wrap, since the hardware cursor has not followed the
    // stored one.
    windowGoto(h, w.cursorRow, w.cursorCol);
  }
  windowGoto(h, w.cursorRow, w.cursorCol);
  return 0;
}

void windowGotoPrint(int h, int row, int col, std::string_view text) {
  windowGoto(h, row, col);
  windowPrint(h, text);
}

void windowScroll(int h, ScrollDirection direction, int lines) {
  if (raiseWindow(h) < 0) return;
  const TextWindow& w = window(h);
  const int inner = w.top + w.hasFrame;
  scrollRegion(inner + w.scrollTop, w.left + w.hasFrame, inner + w.scrollBottom,
               w.right - w.hasFrame, direction, lines, w.textAttr);
}

void windowClear(int h) {
  if (!isOpen(h)) return;
  windowScroll(h, ScrollDirection::up, 0);
  // Scrolling moves no cursor, so it is set here.
  windowGoto(h, window(h).scrollTop, 0);
}

void windowTopTitle(int h, std::string_view text, TitlePosition position) {
  if (isOpen(h)) writeTitle(h, window(h).top, text, position);
}

void windowBottomTitle(int h, std::string_view text, TitlePosition position) {
  if (isOpen(h)) writeTitle(h, window(h).bottom, text, position);
}

void windowDivider(int h, int row) {
  if (raiseWindow(h) < 0) return;
  const TextWindow& w = window(h);
  if (!w.hasFrame || row < 0 || row > windowLastRow(h)) return;
  const FrameChars c = frameChars(w.frameStyle);
  // Starts on the frame's left edge, so the joins replace the side pieces of that row.
  setCursor(w.top + w.hasFrame + row, w.left);
  putCellAdvance(c.leftJoin, w.frameAttr);
  for (int col = w.left + 1; col < w.right; ++col) putCellAdvance(c.horizontal, w.frameAttr);
  putCellAdvance(c.rightJoin, w.frameAttr);
}

int windowSetFrame(int h, int style) {
  if (raiseWindow(h) < 0) return -1;
  TextWindow& w = window(h);
  if (!w.hasFrame) return -1;
  w.frameStyle = style;
  drawFrame(w.top, w.left, w.bottom, w.right, style, w.frameAttr);
  return 1;
}

bool windowCellAt(int h, int screenRow, int screenCol, int& row, int& col) {
  if (!isOpen(h)) return false;
  const TextWindow& w = window(h);
  // row and col are set even when the result is false, unless the window is not open. For a framed
  // window at (11, 48), screen cell (14, 50) gives (2, 1).
  row = screenRow - w.top - w.hasFrame;
  col = screenCol - w.left - w.hasFrame;
  return row >= 0 && col >= 0 && row <= windowLastRow(h) && col <= windowLastCol(h);
}

int windowLastRow(int h) {
  if (!isOpen(h)) return -1;
  const TextWindow& w = window(h);
  return w.bottom - w.top - 2 * w.hasFrame;
}

int windowLastCol(int h) {
  if (!isOpen(h)) return -1;
  const TextWindow& w = window(h);
  return w.right - w.left - 2 * w.hasFrame;
}

}  // namespace qb
