#pragma once
// How a terminal shows a PC text attribute, in colour and in monochrome, and which terminal
// colour stands for each of the 16 PC colours.
#include <cstdint>

namespace qb::terminal {

struct CellStyle {
  int fg = 7;  // PC colour 0..15
  int bg = 0;  // PC colour 0..7 (bit 7 of the attribute is blink, not a bright background)
  bool blink = false;
  // Monochrome looks; a colour style leaves them false.
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool invisible = false;

  bool operator==(const CellStyle&) const = default;
};

// Colour adapter: foreground bits 0-3, background bits 4-6, blink bit 7.
CellStyle colourStyle(std::uint8_t attr);

// Monochrome adapter: 0x70 is reverse video, foreground 1 on black is underlined, black on
// black is not seen, everything else is normal; bit 3 is intensity (bold), bit 7 blink.
// `fromColourMode`: the attribute was meant for a colour screen (mode 3 shown on a terminal
// without colours), so it first goes through the PC's colour-to-monochrome mapping.
CellStyle monoStyle(std::uint8_t attr, bool fromColourMode);

// The terminal colour of PC colour 0..15 on a terminal with `colours` colours. With 256 the
// PC's own shades are picked from the xterm colour cube; with 16 the ANSI colours; with 8 the
// bright colours fall back to their dim ones (the caller shows them bold).
int terminalColour(int pcColour, int colours);

}  // namespace qb::terminal
