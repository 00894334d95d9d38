#include "frontend/window/private/screen_render.h"

#include <algorithm>

#include "frontend/window/private/palette.h"
#include "frontend/window/private/screen_layout.h"
#include "frontend/window/private/vga_font.h"
#include "pc/side_panel.h"

namespace qb::window {

void captureText(const pc::Display& display, TextScreen& screen) {
  screen.mono = display.mode() == pc::videomode::mono80;
  screen.cells = display.textMemory();
  screen.cursorRow = display.cursorRow();
  screen.cursorCol = display.cursorCol();
  screen.cursorShape = display.cursorShape();
}

bool sameText(const pc::Display& display, const TextScreen& screen) {
  const pc::CursorShape shape = display.cursorShape();
  return screen.mono == (display.mode() == pc::videomode::mono80) &&
         screen.cells == display.textMemory() && screen.cursorRow == display.cursorRow() &&
         screen.cursorCol == display.cursorCol() && screen.cursorShape.start == shape.start &&
         screen.cursorShape.end == shape.end;
}

std::optional<CursorRows> cursorPixelRows(pc::CursorShape shape, bool mono) {
  const int lines = mono ? 14 : 8;
  int start = shape.start & 0x1F;
  int end = shape.end & 0x1F;
  if (shape.hidden() || start > end || start >= lines) return std::nullopt;
  end = std::min(end, lines - 1);
  return CursorRows{start * cellHeightPx / lines, (end + 1) * cellHeightPx / lines - 1};
}

bool cursorVisible(const TextScreen& screen) {
  return screen.cursorRow >= 0 && screen.cursorRow < pc::textRows && screen.cursorCol >= 0 &&
         screen.cursorCol < pc::textCols &&
         cursorPixelRows(screen.cursorShape, screen.mono).has_value();
}

bool blinks(const TextScreen& screen) {
  if (cursorVisible(screen)) return true;
  for (int i = 1; i < pc::textBytes; i += 2)
    if (screen.cells[i] & 0x80) return true;
  return false;
}

CellColours cellColours(std::uint8_t attr, bool mono) {
  if (!mono) return {standardPalette[attr & 0x0F], standardPalette[(attr >> 4) & 0x07]};
  const std::uint32_t foreground = (attr & 0x08) ? monoBright : monoNormal;
  switch (attr & 0x77) {
    case 0x00:
      return {monoBlack, monoBlack};
    case 0x70:
      return {monoBlack, monoNormal};
    case 0x01:
      return {foreground, monoBlack, true};
    default:
      return {foreground, monoBlack};
  }
}

void renderText(const TextScreen& screen, BlinkPhase phase, std::uint32_t* pixels) {
  const std::optional<CursorRows> cursor = phase.on && cursorVisible(screen)
                                               ? cursorPixelRows(screen.cursorShape, screen.mono)
                                               : std::nullopt;
  for (int row = 0; row < pc::textRows; ++row) {
    for (int col = 0; col < pc::textCols; ++col) {
      const std::uint8_t* cell = &screen.cells[static_cast<std::size_t>(row * 160 + col * 2)];
      CellColours colours = cellColours(cell[1], screen.mono);
      const bool hideGlyph = (cell[1] & 0x80) && !phase.on;
      const Glyph& glyph = vgaFont[cell[0]];
      const bool cursorHere = cursor && row == screen.cursorRow && col == screen.cursorCol;
      std::uint32_t* out = pixels +
                           static_cast<std::ptrdiff_t>(row * cellHeightPx) * screenWidthPx +
                           col * cellWidthPx;
      for (int y = 0; y < cellHeightPx; ++y, out += screenWidthPx) {
        std::uint8_t bits = hideGlyph ? 0 : glyph[y];
        if (colours.underline && !hideGlyph && y == cellHeightPx - 1) bits = 0xFF;
        if (cursorHere && y >= cursor->first && y <= cursor->last) bits = 0xFF;
        for (int x = 0; x < cellWidthPx; ++x)
          out[x] = (bits & (0x80 >> x)) ? colours.foreground : colours.background;
      }
    }
  }
}

void renderPanel(const pc::PanelForms& forms, std::uint32_t* pixels) {
  std::fill(pixels, pixels + static_cast<std::ptrdiff_t>(panelWidthPx) * panelHeightPx,
            standardPalette[0]);
  const std::vector<std::string> shown = pc::fitPanel(forms, panelCols - 2, panelRows - 1);
  for (int row = 1; row - 1 < static_cast<int>(shown.size()); ++row) {
    const std::string& line = shown[static_cast<std::size_t>(row - 1)];
    for (std::size_t k = 0; k < line.size(); ++k) {
      const Glyph& glyph = vgaFont[static_cast<std::uint8_t>(line[k])];
      std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(row * cellHeightPx) * panelWidthPx +
                           static_cast<std::ptrdiff_t>(k + 1) * cellWidthPx;
      for (int y = 0; y < cellHeightPx; ++y, out += panelWidthPx)
        for (int x = 0; x < cellWidthPx; ++x)
          if (glyph[y] & (0x80 >> x)) out[x] = standardPalette[10];
    }
  }
}

void renderGraphics(const pc::Framebuffer& framebuffer, int mode, std::uint32_t* pixels) {
  const std::size_t count = framebuffer.pixels.size();
  if (mode == pc::videomode::cga640x200) {
    for (std::size_t i = 0; i < count; ++i)
      pixels[i] = framebuffer.pixels[i] ? cgaWhite : standardPalette[0];
  } else {
    for (std::size_t i = 0; i < count; ++i)
      pixels[i] = standardPalette[framebuffer.pixels[i] & 0x0F];
  }
}

}  // namespace qb::window
