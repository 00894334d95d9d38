/*
 * Writes characters, attributes and rectangles to the text screen and keeps the program's current
 * colours. Single cells, scrolling and the cursor go through BIOS services, while saveRect and
 * restoreRect copy directly from and to video memory, so saved cells return without a new colour
 * mapping. Colours, the remembered cursor and the stack of saved screens share one state held by
 * the machine.
 */
#include "screen/primitives.h"

#include <cassert>
#include <cstring>
#include <vector>

#include "pc/display.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "screen/attributes.h"

namespace qb {

namespace {

// The current colours, the remembered cursor and screens, kept by the machine.
struct TextState {
  int textAttr = attr::greyOnBlack;
  int frameAttr = attr::greyOnBlack;
  int rememberedCursor = 0;
  bool lastMono = false;
  // Used as a stack: restoreScreen takes back the latest copy first, so saves and restores nest.
  std::vector<std::vector<std::uint8_t>> screenCopies;
};
TextState& textState() { return pc::machine().programState<TextState>(); }

constexpr int beepFrequency = 33000;
constexpr int beepDurationMs = 100;

// Every attribute reaches the screen through the monochrome mapping (which leaves a mapped
// attribute as it is), so that a mono display shows only normal, bright and reverse video.
std::uint8_t cellByte(int attr) { return static_cast<std::uint8_t>(mappedAttr(attr)); }

bool onScreen(int row, int col) {
  return row >= 0 && row < screenRows && col >= 0 && col < screenCols;
}

// A row is 80 cells of two bytes, character then attribute: row 1, column 2 lies at offset 164.
// Callers check onScreen first, as nothing is checked here.
std::uint8_t* videoCell(int row, int col) { return pc::textVideoMemory() + row * 160 + col * 2; }

}  // namespace

int videoMode() { return pc::biosVideoMode(); }

bool monoDisplay() {
  int mode = videoMode();
  bool& lastMono = textState().lastMono;
  // Only a text mode updates the answer; in a graphics mode the one from the last text mode seen
  // here still holds.
  if (pc::isTextMode(mode)) lastMono = mode == 0 || mode == 2 || mode == pc::videomode::mono80;
  return lastMono;
}

void setCursor(int row, int col) { pc::biosSetCursor(row, col); }

void getCursor(int& row, int& col) { pc::biosGetCursor(row, col); }

int saveCursorPos() {
  int row = 0, col = 0;
  getCursor(row, col);
  // Row in the high byte, column in the low one: row 11, column 5 packs to 0x0B05.
  return textState().rememberedCursor = (row << 8) | (col & 0xFF);
}

void restoreCursorPos(int position) {
  // 0 stands for the position saved last, which is the top-left corner until something is saved.
  if (position == 0) position = textState().rememberedCursor;
  setCursor(position >> 8, position & 0xFF);
}

void setCursorShape(int startLine, int endLine) { pc::biosSetCursorShape(startLine, endLine); }

// Bit 5 of the start line turns the BIOS cursor off.
void hideCursor() { setCursorShape(0x20, 0); }

void normalCursor() {
  if (videoMode() == pc::videomode::mono80)
    setCursorShape(12, 13);
  else
    setCursorShape(6, 7);
}

void putCell(std::uint8_t ch, int attr) { pc::biosWriteCharAttr(ch, cellByte(attr), 1); }

void putCellAdvance(std::uint8_t ch, int attr) {
  // The BIOS write leaves the cursor in place, so it is moved by hand; the row is kept, and
  // putString therefore runs along a single row.
  int row = 0, col = 0;
  getCursor(row, col);
  pc::biosWriteCharAttr(ch, cellByte(attr), 1);
  setCursor(row, col + 1);
}

void putCellRepeat(std::uint8_t ch, int attr, int count) {
  pc::biosWriteCharAttr(ch, cellByte(attr), count);
}

void clearScreen(int attr) {
  // A scroll by 0 lines makes the BIOS blank the whole region.
  pc::biosScrollUp(0, 0, screenRows - 1, screenCols - 1, 0, cellByte(attr));
  setCursor(0, 0);
}

void scrollRegion(int top, int left, int bottom, int right, ScrollDirection direction, int lines,
                  int attr) {
  if (direction == ScrollDirection::up)
    pc::biosScrollUp(top, left, bottom, right, lines, cellByte(attr));
  else
    pc::biosScrollDown(top, left, bottom, right, lines, cellByte(attr));
}

void putString(std::string_view text, int attr) {
  for (char c : text) putCellAdvance(static_cast<std::uint8_t>(c), attr);
}

void putStringAt(int row, int col, std::string_view text) {
  setCursor(row, col);
  putString(text, textState().textAttr);
}

std::size_t rectBytes(int top, int left, int bottom, int right) {
  // Tested before the casts, since a negative extent would turn into a huge size. The bounds are
  // inclusive: rows 11 to 13 and columns 0 to 9 take 60 bytes.
  if (bottom < top || right < left) return 0;
  return static_cast<std::size_t>(bottom - top + 1) * static_cast<std::size_t>(right - left + 1) *
         2;
}

void saveRect(int top, int left, int bottom, int right, std::span<std::uint8_t> buffer) {
  assert(buffer.size() >= rectBytes(top, left, bottom, right));
  std::uint8_t* out = buffer.data();
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col, out += 2) {
      if (onScreen(row, col))
        std::memcpy(out, videoCell(row, col), 2);
      else
        out[0] = out[1] = 0;
    }
  }
}

void restoreRect(int top, int left, int bottom, int right, std::span<const std::uint8_t> buffer) {
  assert(buffer.size() >= rectBytes(top, left, bottom, right));
  const std::uint8_t* in = buffer.data();
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col, in += 2)
      if (onScreen(row, col)) std::memcpy(videoCell(row, col), in, 2);
  pc::textVideoWritten();
}

void saveScreen() {
  std::vector<std::uint8_t>& copy = textState().screenCopies.emplace_back(screenBytes);
  saveRect(0, 0, screenRows - 1, screenCols - 1, copy);
}

void restoreScreen() {
  std::vector<std::vector<std::uint8_t>>& copies = textState().screenCopies;
  if (copies.empty()) return;
  restoreRect(0, 0, screenRows - 1, screenCols - 1, copies.back());
  copies.pop_back();
}

int setTextAttr(int attr) {
  TextState& state = textState();
  // -1 only asks for the current text attribute. Any other value sets text and frame alike, and
  // the result is the attribute after mono mapping.
  if (attr == -1) return state.textAttr;
  mapMonoAttr(attr);
  state.textAttr = state.frameAttr = attr;
  return attr;
}

void setColors(int text, int frame) {
  mapMonoAttr(text);
  mapMonoAttr(frame);
  textState().textAttr = text;
  textState().frameAttr = frame;
}

int textAttr() { return textState().textAttr; }
int frameAttr() { return textState().frameAttr; }

// Reduces an attribute to black, grey on black or black on grey when the display is mono, keeping
// bit 3 (bright) and bit 7 (blink). For example, 0x4E has fore 6 and back 4, so it becomes grey on
// black with the bright bit still set. On a colour display the attribute stays as it is.
void mapMonoAttr(int& attr) {
  if (!monoDisplay()) return;
  int fore = attr & 0x07;
  int back = (attr >> 4) & 0x07;
  int colour;
  if (fore == 0)
    colour = back == 0 ? 0x00 : attr::blackOnGrey;
  else if (fore == 7)
    colour = attr::greyOnBlack;
  else
    colour = back == 7 ? attr::blackOnGrey : attr::greyOnBlack;
  attr = (attr & 0x88) | colour;
}

void beep() { pc::tone(beepFrequency, beepDurationMs); }

}  // namespace qb
