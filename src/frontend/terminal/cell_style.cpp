#include "frontend/terminal/private/cell_style.h"

namespace qb::terminal {

namespace {

// The PC's colour bits to the PC's monochrome mapping: normal (0x07) or reverse (0x70).
std::uint8_t colourToMono(std::uint8_t attr) {
  int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
  std::uint8_t bits;
  if (fg == 0) {
    bits = bg == 0 ? 0x00 : 0x70;
  } else if (fg == 7) {
    bits = 0x07;
  } else {
    bits = bg == 7 ? 0x70 : 0x07;
  }
  return static_cast<std::uint8_t>((attr & 0x88) | bits);
}

}  // namespace

CellStyle colourStyle(std::uint8_t attr) {
  CellStyle s;
  s.fg = attr & 0x0F;
  s.bg = (attr >> 4) & 0x07;
  s.blink = (attr & 0x80) != 0;
  return s;
}

CellStyle monoStyle(std::uint8_t attr, bool fromColourMode) {
  if (fromColourMode) attr = colourToMono(attr);
  CellStyle s;
  s.blink = (attr & 0x80) != 0;
  int colours = attr & 0x77;
  if (colours == 0x00) {
    s.invisible = true;
  } else if (colours == 0x70 || colours == 0x77) {
    s.reverse = true;
  } else {
    s.bold = (attr & 0x08) != 0;
    s.underline = colours == 0x01;
  }
  return s;
}

int terminalColour(int pcColour, int colours) {
  // PC colour order (black blue green cyan red magenta brown grey) against ANSI's.
  static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The nearest xterm-256 entries to the PC's shades (0xAA and 0x55 steps, brown 0xAA5500).
  static constexpr int cube[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                   240, 63, 83, 87, 203, 207, 227, 231};
  pcColour &= 0x0F;
  if (colours >= 256) return cube[pcColour];
  if (colours >= 16) return ansi[pcColour & 7] + (pcColour & 8);
  return ansi[pcColour & 7];
}

}  // namespace qb::terminal
