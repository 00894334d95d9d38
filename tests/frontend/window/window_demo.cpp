// A small program for trying the window by hand or under Xvfb: a text test screen (all glyphs,
// the colours, blinking, the cursor), the graphics test pattern of each adapter, and a line
// that shows every key and mouse event the program would receive.
//
//   F1 insert/normal cursor   F2 VGA  F3 EGA  F4 CGA graphics   F5 colour text   F6 mono text
//   F7 beep   (in graphics any key returns to the text screen)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "demo_screen.h"
#include "frontend/window/window_host.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace {

std::uint16_t lastMouseEvent = 0;
void onMouse(std::uint16_t condition, std::uint16_t, std::uint16_t, std::uint16_t) {
  lastMouseEvent = condition;
}

void drawTextScreen() {
  pc::biosScrollUp(0, 0, 24, 79, 0, mono() ? 0x07 : 0x1E);
  text(0, 1, "Window test: F1 cursor  F2 VGA  F3 EGA  F4 CGA  F5 colour  F6 mono  F7 beep",
       mono() ? 0x0F : 0x1E);
  for (int ch = 0; ch < 256; ++ch)
    text(2 + ch / 32, 2 + (ch % 32) * 2, std::string(1, static_cast<char>(ch)), 0x70);
  const std::uint8_t frame[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
  text(11, 2, std::string(1, frame[0]) + std::string(20, frame[1]) + std::string(1, frame[2]),
       0x6E);
  text(12, 2, std::string(1, frame[3]) + "  Framed window     " + std::string(1, frame[3]), 0x6E);
  text(13, 2, std::string(1, frame[4]) + std::string(20, frame[1]) + std::string(1, frame[5]),
       0x6E);
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg)
      text(11 + bg, 28 + fg * 3, " X ", static_cast<std::uint8_t>(bg << 4 | fg));
  text(15, 2, " Highlight bar ", 0x4E);
  text(16, 2, " Blinking text ", 0xCE);
  text(17, 2, " Underline (mono) ", 0x01);
  text(20, 2, "Type here: ", mono() ? 0x0F : 0x1E);
  pc::biosSetCursor(20, 13);
}

void drawPattern() {
  pc::Framebuffer& frame = pc::machine().display.framebuffer();
  const int w = frame.widthPx, h = frame.heightPx;
  const bool twoColours = pc::biosVideoMode() == pc::videomode::cga640x200;
  auto set = [&](int x, int y, int colour) {
    if (x >= 0 && x < w && y >= 0 && y < h)
      frame.pixels[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(colour);
  };
  for (int x = 0; x < w; ++x) set(x, 0, 15), set(x, h - 1, 15);
  for (int y = 0; y < h; ++y) set(0, y, 15), set(w - 1, y, 15);
  for (int i = 0; i < 16; ++i)
    for (int y = h / 10; y < h / 4; ++y)
      for (int x = 40 + i * 35; x < 70 + i * 35; ++x) set(x, y, twoColours ? (i & 1) : i);
  // A circle that looks round only when the picture has the monitor's 4:3 shape.
  const int cx = w / 2, cy = h * 6 / 10, r = 120;
  for (int a = 0; a < 3600; ++a) {
    double t = a * 3.14159265 / 1800;
    set(cx + static_cast<int>(r * std::cos(t)), cy + static_cast<int>(r * h / 480.0 * std::sin(t)),
        twoColours ? 1 : 14);
  }
  // A checkerboard for sharp pixels.
  for (int y = h - 60; y < h - 20; ++y)
    for (int x = 40; x < 120; ++x) set(x, y, (x + y) % 2 ? 15 : 0);
  pc::textVideoWritten();
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<pc::Host> host = qb::createWindowHost(error);
  if (!host) {
    std::cerr << error << "\n";
    return 2;
  }
  pc::installMachine(std::make_unique<pc::Machine>(*host));
  int breaks = 0;
  pc::ctrlbrk([&breaks] { ++breaks; });
  int buttons = 0;
  pc::machine().mouse.reset(buttons);
  pc::machine().mouse.setMickeyRatio(48, 48);
  pc::machine().mouse.setEventHandler(0x7F, onMouse);
  bool insert = false;
  drawTextScreen();
  std::string typed;
  int breaksShown = -1;
  try {
    for (;;) {
      const std::uint8_t attr = mono() ? 0x0F : 0x1E;
      if (!pc::kbhit()) {
        if (!pc::isTextMode(pc::biosVideoMode())) continue;
        std::int16_t dx = 0, dy = 0;
        pc::machine().mouse.readMotion(dx, dy);
        char line[80];
        if (dx || dy || lastMouseEvent) {
          std::snprintf(line, sizeof line, "Mouse: %+5d %+5d mickeys, last event %02X", dx, dy,
                        lastMouseEvent);
          text(23, 2, line + std::string(50 - std::strlen(line), ' '), attr);
          lastMouseEvent = 0;
        }
        if (breaks != breaksShown) {
          std::snprintf(line, sizeof line, "Ctrl-Break: %d", breaks);
          text(24, 60, line, attr);
          breaksShown = breaks;
        }
        continue;
      }
      const int key = pc::getch();
      const int scanCode = key == 0 ? pc::getch() : 0;
      if (!pc::isTextMode(pc::biosVideoMode())) {
        pc::biosSetVideoMode(pc::videomode::color80);
        drawTextScreen();
        breaksShown = -1;
        continue;
      }
      switch (scanCode) {
        case 59:  // F1
          insert = !insert;
          if (mono())
            pc::biosSetCursorShape(insert ? 5 : 12, 13);
          else
            pc::biosSetCursorShape(insert ? 3 : 6, 7);
          break;
        case 60:  // F2..F4
        case 61:
        case 62: {
          const int modes[] = {pc::videomode::vga640x480, pc::videomode::ega640x350,
                               pc::videomode::cga640x200};
          pc::biosSetVideoMode(modes[scanCode - 60]);
          drawPattern();
          continue;
        }
        case 63:  // F5, F6
        case 64:
          pc::biosSetVideoMode(scanCode == 63 ? pc::videomode::color80 : pc::videomode::mono80);
          insert = false;
          typed.clear();
          drawTextScreen();
          breaksShown = -1;
          continue;
        case 65:
          pc::tone(880, 200);
          break;  // F7
        default:
          break;
      }
      if (key >= 32) typed += static_cast<char>(key);
      if (key == 8 && !typed.empty()) typed.pop_back();
      const std::string shown = typed.substr(typed.size() > 60 ? typed.size() - 60 : 0);
      text(20, 13, shown + std::string(66 - shown.size(), ' '), attr);
      pc::biosSetCursor(20, 13 + static_cast<int>(shown.size()));
      char line[40];
      if (key == 0)
        std::snprintf(line, sizeof line, "Last key: extended %3d", scanCode);
      else
        std::snprintf(line, sizeof line, "Last key: char %3d    ", key);
      text(22, 2, line, attr);
    }
  } catch (const pc::ProgramExit& exit) {
    std::cout << (exit.reason == pc::ProgramExit::Reason::hangUp ? "hangup" : "ctrl-break") << "\n";
  }
  return 0;
}
