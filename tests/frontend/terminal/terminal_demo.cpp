// A small program for trying the terminal frontend by hand and for the tmux test: a text screen
// (code page 437, colours, blink, cursor shapes), a graphics test pattern, and lines that show
// the last keys and the mouse as the program would receive them.
//
//   i insert cursor  n normal cursor  h hidden cursor  o cursor off the screen
//   g graphics (any key returns)  b beep  q quit
//   s stop polling (to test the watchdog)  x crash (SIGSEGV)  e throw an uncaught exception
//
// Options: --mono, --graphics kitty|sixel|text, --pid-file FILE. At the end it prints how the
// run ended, after the terminal is given back.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo_screen.h"
#include "frontend/terminal/terminal_host.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace {

int mouseEvents[7] = {};  // count of each condition bit but motion
void onMouse(std::uint16_t condition, std::uint16_t, std::uint16_t, std::uint16_t) {
  for (int bit = 1; bit < 7; ++bit) {
    if (condition & (1u << bit)) ++mouseEvents[bit];
  }
}

std::string keys;  // the last keys, as "code" or "0:scan"
std::string cursorName = "normal";

// Redraws the status lines when something changed, so that the demo idles as the program does.
void drawStatus() {
  text(5, 2, "Keys:   " + keys + std::string(70, ' '), mono() ? 0x07 : 0x1E);
  const pc::Mouse& m = pc::machine().mouse;
  std::string mouse = "Mouse:  x=" + std::to_string(m.x()) + " y=" + std::to_string(m.y()) + " L+" +
                      std::to_string(mouseEvents[1]) + " L-" + std::to_string(mouseEvents[2]) +
                      " R+" + std::to_string(mouseEvents[3]) + " R-" +
                      std::to_string(mouseEvents[4]) + " M+" + std::to_string(mouseEvents[5]) +
                      " M-" + std::to_string(mouseEvents[6]);
  text(6, 2, mouse + std::string(70, ' '), mono() ? 0x07 : 0x1E);
  text(7, 2, "Cursor: " + cursorName + std::string(20, ' '), mono() ? 0x07 : 0x1E);
}

bool mouseChanged() {
  const pc::Mouse& m = pc::machine().mouse;
  std::string mouse = std::to_string(m.x()) + std::to_string(m.y());
  for (int count : mouseEvents) mouse += "," + std::to_string(count);
  static std::string last;
  if (mouse == last) return false;
  last = mouse;
  return true;
}

void drawTextScreen() {
  bool m = mono();
  pc::biosScrollUp(0, 0, 24, 79, 0, m ? 0x07 : 0x1E);
  text(0, 0, std::string(80, ' '), m ? 0x70 : 0x4E);
  text(0, 28, "Terminal frontend check", m ? 0x70 : 0x4E);
  const std::uint8_t art[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, ' ',  0xB0,
                              0xB1, 0xB2, 0xDB, ' ',  0x01, 0x03, 0xE1, 0xE6,
                              0xF1, 0xF7, 0xF8, 0xFB, 0xFC, 0xFD, 0xFE, 0x82};
  text(2, 2, "CP437:  " + std::string(reinterpret_cast<const char*>(art), sizeof art),
       m ? 0x07 : 0x1E);
  text(3, 2, "Colour: ", m ? 0x07 : 0x1E);
  for (int c = 0; c < 16; ++c) text(3, 10 + c, "#", static_cast<std::uint8_t>(c));
  for (int c = 0; c < 8; ++c) text(3, 27 + c, " ", static_cast<std::uint8_t>(c << 4));
  text(3, 36, "blink", 0x8E);
  text(3, 42, "mono:", m ? 0x07 : 0x1E);
  const std::uint8_t monoAttrs[] = {0x07, 0x0F, 0x70, 0x01, 0x00};
  for (int i = 0; i < 5; ++i) text(3, 48 + i * 2, "M", monoAttrs[i]);
  drawStatus();
  text(24, 0,
       " i insert  n normal  h hide  o off-screen  g graphics  b beep  q quit" +
           std::string(20, ' '),
       m ? 0x70 : 0x70);
  pc::biosSetCursor(10, 10);
}

void drawPattern() {
  pc::Framebuffer& f = pc::machine().display.framebuffer();
  bool twoColour = pc::biosVideoMode() == pc::videomode::cga640x200;
  // As the graphics library draws: shapes in both planes, a text kept as text.
  auto plot = [&](int x, int y, int c) {
    if (x < 0 || x >= f.widthPx || y < 0 || y >= f.heightPx) return;
    std::size_t at = static_cast<std::size_t>(y) * f.widthPx + x;
    f.pixels[at] = f.shapes[at] = static_cast<std::uint8_t>(c);
  };
  f.texts.push_back({"Graphics check", 264, 8, 375, 15, 11, pc::GraphicsText::Anchor::centre});
  for (int x = 0; x < f.widthPx; ++x) {
    plot(x, 0, 15);
    plot(x, f.heightPx - 1, 15);
  }
  for (int y = 0; y < f.heightPx; ++y) {
    plot(0, y, 15);
    plot(f.widthPx - 1, y, 15);
  }
  for (int c = 0; c < 16; ++c) {  // colour bars across the upper half
    for (int y = f.heightPx / 8; y < f.heightPx / 2; ++y) {
      for (int x = 40 + c * 35; x < 40 + c * 35 + 30; ++x) plot(x, y, twoColour ? (c & 1) : c);
    }
  }
  for (int x = 0; x < f.widthPx; ++x)
    plot(x, f.heightPx / 2 + x * f.heightPx / 2 / f.widthPx, twoColour ? 1 : 14);
  pc::machine().display.markChanged();
}

void addKey(const std::string& key) {
  keys += key + " ";
  if (keys.size() > 60) keys.erase(0, keys.find(' ', keys.size() - 60) + 1);
}

int run(int textMode) {
  int buttons = 0;
  pc::machine().mouse.reset(buttons);
  pc::machine().mouse.setEventHandler(0x7E, onMouse);
  drawTextScreen();
  for (;;) {
    while (!pc::kbhit()) {
      if (mouseChanged()) drawStatus();
    }
    int key = pc::getch();
    bool m = mono();
    switch (key) {
      case 'q':
        return 0;
      case 'i':
        pc::biosSetCursorShape(m ? 5 : 3, m ? 13 : 7);
        cursorName = "insert";
        break;
      case 'n':
        pc::biosSetCursorShape(m ? 12 : 6, m ? 13 : 7);
        cursorName = "normal";
        break;
      case 'h':
        pc::biosSetCursorShape(0x20, 0);
        cursorName = "hidden";
        break;
      case 'o':
        pc::biosSetCursor(30, 0);
        cursorName = "off-screen";
        break;
      case 'b':
        pc::tone(880, 100);
        break;
      case 's':
        text(8, 2, "Stuck: no more polling", m ? 0x07 : 0x1E);
        pc::machine().present();
        for (;;) pause();
      case 'x':
        std::raise(SIGSEGV);
        break;
      case 'e':
        throw std::runtime_error("uncaught");
      case 'g':
        pc::biosSetVideoMode(pc::videomode::vga640x480);
        drawPattern();
        pc::getch();
        pc::biosSetVideoMode(textMode);
        drawTextScreen();
        break;
      case 0:
        addKey("0:" + std::to_string(pc::getch()));
        break;
      default:
        addKey(std::to_string(key));
        break;
    }
    drawStatus();
  }
}

}  // namespace

int main(int argc, char** argv) {
  qb::TerminalOptions options;
  std::string pidFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--mono") {
      options.forceMono = true;
    } else if (arg == "--graphics" && i + 1 < argc) {
      std::string g = argv[++i];
      options.graphics = g == "kitty"   ? qb::TerminalOptions::Graphics::kitty
                         : g == "sixel" ? qb::TerminalOptions::Graphics::sixel
                                        : qb::TerminalOptions::Graphics::text;
    } else if (arg == "--pid-file" && i + 1 < argc) {
      pidFile = argv[++i];
    } else {
      std::fprintf(
          stderr,
          "usage: terminal_demo [--mono] [--graphics kitty|sixel|text] [--pid-file FILE]\n");
      return 2;
    }
  }
  if (!pidFile.empty()) std::ofstream(pidFile) << getpid() << "\n";
  std::string error;
  std::unique_ptr<pc::Host> host = qb::createTerminalHost(options, error);
  if (!host) {
    std::fprintf(stderr, "terminal_demo: %s\n", error.c_str());
    return 1;
  }
  int textMode = qb::terminalHasColors(*host) ? pc::videomode::color80 : pc::videomode::mono80;
  pc::installMachine(std::make_unique<pc::Machine>(*host, pc::MachineConfig{textMode}));
  std::string ending = "quit";
  try {
    run(textMode);
  } catch (const pc::ProgramExit& exit) {
    ending = exit.reason == pc::ProgramExit::Reason::ctrlBreak ? "ctrl-break" : "hang-up";
  }
  pc::installMachine(nullptr);
  host.reset();
  std::printf("ended: %s\n", ending.c_str());
  return 0;
}
