// Start and end of graphics, results and messages, the drawing settings.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "pc/graphics/private/state.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace pc::bgi {

namespace detail {

State& state() { return machine().programState<State>(); }

bool canvas(raster::Canvas& out) {
  State& s = state();
  Framebuffer& fb = framebuffer();
  if (!s.active || fb.pixels.empty()) {
    s.result = grNoInitGraph;
    return false;
  }
  const bool shapes = machine().display.keepsShapes();
  if (shapes) fb.shapes.resize(fb.pixels.size());
  out = {fb.pixels.data(), fb.widthPx, fb.heightPx, shapes ? fb.shapes.data() : nullptr};
  fb.blank = false;  // the caller may draw
  return true;
}

Framebuffer& framebuffer() { return machine().display.framebuffer(); }

void markChanged() { machine().display.markChanged(); }

std::uint8_t deviceColor(int color) {
  if (state().twoColour) return color != 0 ? 1 : 0;
  return static_cast<std::uint8_t>(color & 15);
}

}  // namespace detail

using detail::State;
using detail::state;

namespace {

struct ModeChoice {
  int driver;
  int mode;
  int videoMode;
};

// The highest mode of each adapter, which is what DETECT picks.
ModeChoice detected(Adapter adapter) {
  switch (adapter) {
    case Adapter::vga:
      return {VGA, VGAHI, videomode::vga640x480};
    case Adapter::ega:
      return {EGA, EGAHI, videomode::ega640x350};
    case Adapter::cga:
      break;
  }
  return {CGA, CGAHI, videomode::cga640x200};
}

// Which drivers an adapter can run: a VGA also runs the EGA and CGA modes, an EGA the CGA mode.
bool adapterRuns(Adapter adapter, int driver) {
  switch (adapter) {
    case Adapter::vga:
      return true;
    case Adapter::ega:
      return driver != VGA;
    case Adapter::cga:
      return driver == CGA;
  }
  return false;
}

int fail(int code) {
  state().result = code;
  return code;
}

}  // namespace

int registerfarbgidriver(LinkedDriver driver) {
  // The drivers are part of the program; registering one only names its number.
  switch (driver) {
    case LinkedDriver::egavga:
      return VGA;
    case LinkedDriver::cga:
      return CGA;
  }
  return fail(grInvalidDriver);
}

int registerfarbgifont(LinkedFont font) {
  switch (font) {
    case LinkedFont::triplex:
      return TRIPLEX_FONT;
    case LinkedFont::sansSerif:
      return SANS_SERIF_FONT;
    case LinkedFont::small:
      return SMALL_FONT;
  }
  return fail(grInvalidFontNum);
}

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver: nothing is loaded*/) {
  if (!graphdriver || !graphmode) {
    fail(grError);
    return;
  }
  const Adapter adapter = machine().adapter;
  ModeChoice choice = detected(adapter);
  if (*graphdriver != DETECT) {
    static constexpr ModeChoice known[] = {{CGA, CGAHI, videomode::cga640x200},
                                           {EGA, EGAHI, videomode::ega640x350},
                                           {VGA, VGAHI, videomode::vga640x480}};
    const ModeChoice* found = nullptr;
    bool driverKnown = false;
    for (const ModeChoice& k : known) {
      if (k.driver != *graphdriver) continue;
      driverKnown = true;
      if (k.mode == *graphmode) found = &k;
    }
    int error = !driverKnown                          ? grInvalidDriver
                : !adapterRuns(adapter, *graphdriver) ? grNotDetected
                : !found                              ? grInvalidMode
                                                      : grOk;
    if (error != grOk) {
      *graphdriver = fail(error);
      return;
    }
    choice = *found;
  }

  State& s = state();
  // A second initgraph without closegraph keeps the text mode of the first.
  if (isTextMode(biosVideoMode())) s.textMode = biosVideoMode();
  const int textMode = s.textMode;
  s = State{};
  s.textMode = textMode;
  biosSetVideoMode(choice.videoMode);
  s.active = true;
  s.twoColour = choice.driver == CGA;
  s.color = s.fillColor = s.twoColour ? 1 : WHITE;
  *graphdriver = choice.driver;
  *graphmode = choice.mode;
}

int graphresult() {
  int result = state().result;
  state().result = grOk;
  return result;
}

const char* grapherrormsg(int errorcode) {
  switch (errorcode) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "(BGI) graphics not installed";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Device driver file not found";
    case grInvalidDriver:
      return "Invalid device driver file";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grInvalidFont:
      return "Invalid font file";
    case grInvalidFontNum:
      return "Invalid font number";
    default:
      return "Unknown graphics error";
  }
}

void closegraph() {
  State& s = state();
  if (!s.active) return;
  s.active = false;
  biosSetVideoMode(s.textMode);
}

void cleardevice() {
  const bool blank = detail::framebuffer().blank;
  raster::Canvas c;
  if (!detail::canvas(c)) return;
  if (!blank) {
    const std::size_t size = static_cast<std::size_t>(c.widthPx) * c.heightPx;
    std::fill(c.pixels, c.pixels + size, std::uint8_t{0});
    if (c.shapes) std::fill(c.shapes, c.shapes + size, std::uint8_t{0});
  }
  detail::framebuffer().blank = true;
  detail::framebuffer().texts.clear();
  moveto(0, 0);
  detail::markChanged();
}

int getmaxx() {
  const Framebuffer& fb = machine().display.framebuffer();
  return state().active ? fb.widthPx - 1 : fail(grNoInitGraph);
}

int getmaxy() {
  const Framebuffer& fb = machine().display.framebuffer();
  return state().active ? fb.heightPx - 1 : fail(grNoInitGraph);
}

void setcolor(int color) { state().color = color; }
int getcolor() { return state().color; }

void setwritemode(int mode) {
  if (mode != COPY_PUT && mode != XOR_PUT) {
    fail(grError);
    return;
  }
  state().writeMode = mode;
}

void setfillstyle(int pattern, int color) {
  if (pattern != EMPTY_FILL && pattern != SOLID_FILL) {
    fail(grError);
    return;
  }
  state().fillPattern = pattern;
  state().fillColor = color;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  // The traditional bit patterns: most significant bit first along the line.
  static constexpr std::uint16_t patterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
  if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE ||
      (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
    fail(grError);
    return;
  }
  State& s = state();
  s.lineStyle = linestyle;
  s.linePattern =
      linestyle == USERBIT_LINE ? static_cast<std::uint16_t>(upattern) : patterns[linestyle];
  s.thickness = thickness;
}

}  // namespace pc::bgi
