#pragma once
// The one layer of the program that touches the text display. Cell writes and cursor moves go
// through the BIOS-style video services of pc/; rectangle copies go straight to text video
// memory. It also keeps the current colours (`textAttr`, `frameAttr`) with the monochrome
// mapping that every attribute passes through on a black-and-white display.
//
// Positions are (row, col) on the 80 x 25 screen, rows 0..24 and columns 0..79. An attribute
// has the foreground in bits 0-3, the background in bits 4-6 and blink in bit 7; attributes are
// passed as int so that setTextAttr can take its -1 query value.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qb {

inline constexpr int screenRows = 25;
inline constexpr int screenCols = 80;
inline constexpr std::size_t screenBytes = screenRows * screenCols * 2;

// The current video mode (7 is monochrome text).
int videoMode();
// True in the black-and-white and monochrome text modes 0, 2 and 7: attributes are then mapped
// by mapMonoAttr. Taken from the text mode in force; kept while a graphics mode is on.
bool monoDisplay();

// Cursor. A row beyond 24 puts the cursor off the screen, where it is not seen.
void setCursor(int row, int col);
void getCursor(int& row, int& col);
// Returns the cursor position packed as row * 256 + col and remembers it.
int saveCursorPos();
// Moves the cursor to a packed position, or to the remembered one when `position` is 0.
void restoreCursorPos(int position);
void setCursorShape(int startLine, int endLine);
void hideCursor();
// Scan lines 6 to 7, or 12 to 13 in video mode 7.
void normalCursor();

// One cell at the cursor; the cursor stays.
void putCell(std::uint8_t ch, int attr);
// One cell at the cursor, then the cursor moves one column right (no wrap at the row's end).
void putCellAdvance(std::uint8_t ch, int attr);
// `count` equal cells from the cursor; the cursor stays.
void putCellRepeat(std::uint8_t ch, int attr, int count);
// Blanks the whole screen with `attr`; the cursor goes to (0, 0).
void clearScreen(int attr);

enum class ScrollDirection { up = 0, down = 1 };
// Scrolls the rectangle by `lines`, filling new lines with spaces in `attr`; 0 lines blanks it.
void scrollRegion(int top, int left, int bottom, int right, ScrollDirection direction, int lines,
                  int attr);

// putCellAdvance for each character.
void putString(std::string_view text, int attr);
// setCursor, then putString in textAttr.
void putStringAt(int row, int col, std::string_view text);

// Bytes a saved rectangle takes: two per cell (character, attribute), rows one after another.
std::size_t rectBytes(int top, int left, int bottom, int right);
// Copy a rectangle between video memory and `buffer` (at least rectBytes long). Cells outside
// the screen are stored as zeros and are not written back.
void saveRect(int top, int left, int bottom, int right, std::span<std::uint8_t> buffer);
void restoreRect(int top, int left, int bottom, int right, std::span<const std::uint8_t> buffer);
// Copies the whole screen aside; restoreScreen puts the latest copy back and releases it.
// Copies nest: each restoreScreen undoes the most recent unmatched saveScreen.
void saveScreen();
void restoreScreen();
// Around multi-window redraws. The emulated display is shown only while the program waits for
// input, so the intermediate states of a redraw are never seen and there is nothing to switch.
inline void blankDisplay() {}
inline void unblankDisplay() {}

// With -1: returns textAttr and changes nothing. Otherwise maps `attr` for the display and sets
// both textAttr and frameAttr to the result, which it returns.
int setTextAttr(int attr);
// textAttr = text, frameAttr = frame, each mapped for the display.
void setColors(int text, int frame);
int textAttr();
int frameAttr();
// On a monochrome display replaces the colour bits by normal (0x07), reverse (0x70) or black
// (0x00) video, keeping the bright and blink bits; otherwise leaves `attr` alone.
void mapMonoAttr(int& attr);
// mapMonoAttr as a value: the attribute as this display shows it.
inline int mappedAttr(int attr) {
  mapMonoAttr(attr);
  return attr;
}

// The warning tone.
void beep();

}  // namespace qb
