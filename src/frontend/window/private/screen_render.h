#pragma once
// Turns the emulated display into window pixels (0xAARRGGBB, rows of 640): the text cells drawn
// with the VGA font at 8x16 (640x400), or the graphics framebuffer one pixel per pixel.
//
// Blinking follows the VGA: the blink bit (7) of an attribute blinks the foreground and the
// background takes bits 4-6 only; the hardware cursor blinks in the foreground colour of its cell.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/display.h"

namespace qb::window {

inline constexpr int screenWidthPx = 640;
inline constexpr int cellWidthPx = 8;
inline constexpr int cellHeightPx = 16;
inline constexpr int textHeightPx = pc::textRows * cellHeightPx;  // 400

// What is needed to draw the text screen again on a blink tick, kept apart from the machine.
struct TextScreen {
  bool mono = false;  // video mode 7
  std::array<std::uint8_t, pc::textBytes> cells{};
  int cursorRow = 0;
  int cursorCol = 0;
  pc::CursorShape cursorShape;
};

void captureText(const pc::Display& display, TextScreen& screen);
// True when the display shows what `screen` holds.
bool sameText(const pc::Display& display, const TextScreen& screen);

// The half of the blink cycle being shown: on, the cursor and blinking text are visible.
struct BlinkPhase {
  bool on = true;
  bool operator==(const BlinkPhase&) const = default;
};

struct CursorRows {
  int first;  // pixel rows of the 16-row cell, inclusive
  int last;
  bool operator==(const CursorRows&) const = default;
};

// The pixel rows the hardware cursor covers: the scan lines of the shape in the adapter's cell
// (8 lines in colour modes, 14 on the monochrome adapter) scaled to 16 rows. None when the shape
// is hidden (start bit 5) or empty (start after end, as the VGA shows it).
std::optional<CursorRows> cursorPixelRows(pc::CursorShape shape, bool mono);

// True when the cursor is on the screen with a visible shape.
bool cursorVisible(const TextScreen& screen);
// True when something on the screen changes with the blink phase.
bool blinks(const TextScreen& screen);

// Colours of a cell. On the monochrome adapter foreground and background 0 (bright bit or not)
// show nothing, foreground 0 on background 7 is reverse video, foreground 1 on background 0 is
// underlined, anything else is normal; the bright bit raises the foreground intensity.
struct CellColours {
  std::uint32_t foreground;
  std::uint32_t background;
  bool underline = false;
};
CellColours cellColours(std::uint8_t attr, bool mono);

// Draws 640x400 pixels.
void renderText(const TextScreen& screen, BlinkPhase phase, std::uint32_t* pixels);
// Draws framebuffer.widthPx x framebuffer.heightPx pixels; mode 6 shows value 1 in white.
void renderGraphics(const pc::Framebuffer& framebuffer, int mode, std::uint32_t* pixels);

// Draws the panel in panelWidthPx x panelHeightPx pixels (screen_layout.h): light green on black
// with the 8x16 font, from one column in and below a blank row, in the first of its forms that
// fits there (pc::fitPanel).
void renderPanel(const pc::PanelForms& forms, std::uint32_t* pixels);

}  // namespace qb::window
