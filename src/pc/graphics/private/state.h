#pragma once
// The graphics library's module state, shared by its source files: one graphics session at a
// time, as on the PC, kept by the machine (a fresh machine starts outside graphics mode).
#include <cstdint>

#include "pc/display.h"
#include "pc/graphics/graphics.h"
#include "pc/graphics/private/raster.h"

namespace pc::bgi::detail {

struct State {
  bool active = false;  // between a successful initgraph and closegraph
  bool twoColour = false;
  int textMode = 3;   // the mode closegraph puts back
  int result = grOk;  // what graphresult reports next

  int color = WHITE;
  int writeMode = COPY_PUT;
  int fillPattern = SOLID_FILL;
  int fillColor = WHITE;
  int lineStyle = SOLID_LINE;
  std::uint16_t linePattern = 0xFFFF;
  int thickness = NORM_WIDTH;

  int x = 0, y = 0;            // the current position
  bool positionDrawn = false;  // the pixel at the current position ends the last lineto/linerel

  int font = DEFAULT_FONT;
  int direction = HORIZ_DIR;
  int charSize = 1;
  int multX = 1, divX = 1, multY = 1, divY = 1;  // setusercharsize
  int horiz = LEFT_TEXT, vert = TOP_TEXT;
};

// The state of the installed machine.
State& state();

// The framebuffer to draw on. False (and graphresult grNoInitGraph) outside graphics mode.
bool canvas(raster::Canvas& out);
// The machine's framebuffer, for the texts kept beside its pixels.
Framebuffer& framebuffer();
// Tells the host that the picture changed; once per operation, not per pixel.
void markChanged();
// The framebuffer index for a colour: 0..15, or 0/1 on the two-colour CGA mode.
std::uint8_t deviceColor(int color);

}  // namespace pc::bgi::detail
