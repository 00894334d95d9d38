// The window host end to end on SDL's offscreen video driver: events pushed into SDL's queue,
// pixels read back from the window.
#include "frontend/window/window_host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/window/private/palette.h"
#include "frontend/window/private/screen_layout.h"
#include "pc/machine.h"

// Every wait the host asks of SDL passes here on its way: counting them tells a host that sleeps
// until something is due from one that spins or waits when it need not, however loaded the
// machine is.
int hostWaits = 0;
extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeoutMs) {
  using Wait = int (*)(SDL_Event*, int);
  static const auto sdlWait = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
  ++hostWaits;
  return sdlWait(event, timeoutMs);
}

namespace qb {
namespace {

using namespace window;
using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::unique_ptr<pc::Host> openHost(const char* audioDriver) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_AUDIODRIVER", audioDriver, 1);
  std::string error;
  auto host = createWindowHost(error);
  EXPECT_TRUE(host) << error;
  return host;
}

class WindowHost : public ::testing::Test {
 protected:
  void SetUp() override {
    host = openHost("dummy");
    ASSERT_TRUE(host);
    machine = std::make_unique<pc::Machine>(*host);
    window = SDL_GetWindowFromID(1);  // the only window of this SDL session
    ASSERT_NE(window, nullptr);
  }

  void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    auto& text = machine->display.textMemory();
    text[row * 160 + col * 2] = ch;
    text[row * 160 + col * 2 + 1] = attr;
    machine->display.markChanged();
  }

  std::vector<std::uint32_t> windowPixels(int& width, int& height) {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
  }

  // The colour shown at the centre of a text cell.
  std::uint32_t cellColour(int row, int col) {
    int width, height;
    std::vector<std::uint32_t> pixels = windowPixels(width, height);
    Viewport v = layoutWindow(width, height).screen;
    int x = v.x + (col * 8 + 4) * v.widthPx / 640;
    int y = v.y + (row * 16 + 8) * v.heightPx / 400;
    return pixels[static_cast<std::size_t>(y) * width + x];
  }

  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
  void pushKey(SDL_Keycode key, std::uint16_t mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    push(e);
  }
  void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    push(e);
  }
  std::vector<int> typed() {
    for (int i = 0; i < 20; ++i) host->pollInput(*machine, 0);
    std::vector<int> bytes;
    while (machine->keyboard.hasKey()) bytes.push_back(machine->keyboard.pop());
    return bytes;
  }

  std::unique_ptr<pc::Host> host;
  std::unique_ptr<pc::Machine> machine;
  SDL_Window* window = nullptr;
};

TEST_F(WindowHost, ShowsTextCellsAndGraphicsLetterboxedAt43) {
  machine->display.setCursorShape({0x20, 7});
  put(0, 0, 0xDB, 0x1E);  // full block: yellow
  put(24, 79, ' ', 0x40);
  host->present(*machine);
  EXPECT_EQ(cellColour(0, 0), standardPalette[14]);
  EXPECT_EQ(cellColour(24, 79), standardPalette[4]);
  EXPECT_EQ(cellColour(12, 40), standardPalette[0]);

  // A wide window gets black bars at the sides, beyond the screen and its panel, once it is
  // drawn again.
  SDL_SetWindowSize(window, 1000, 480);
  host->pollInput(*machine, 0);
  int width, height;
  std::vector<std::uint32_t> pixels = windowPixels(width, height);
  ASSERT_EQ(width, 1000);
  EXPECT_EQ(pixels[240 * width + 10], 0xFF000000u);
  EXPECT_EQ(cellColour(0, 0), standardPalette[14]);

  machine->display.setMode(pc::videomode::cga640x200);
  machine->display.framebuffer().pixels.assign(640 * 200, 1);
  host->present(*machine);
  EXPECT_EQ(cellColour(12, 40), cgaWhite);
  pixels = windowPixels(width, height);
  EXPECT_EQ(pixels[240 * width + 10], 0xFF000000u);
}

TEST_F(WindowHost, KeysArriveAsThePcSendsThem) {
  pushKey(SDLK_UP, KMOD_NONE);
  pushKey(SDLK_a, KMOD_LALT);
  pushText("a");  // what SDL also sends for Alt-A: not typed
  pushKey(SDLK_RETURN, KMOD_NONE);
  pushText("\xC3\xA9");  // é composed: text with no key-down of its own
  pushKey(SDLK_LEFT, KMOD_LCTRL);
  pushKey(SDLK_b, KMOD_NONE);
  pushText("b");
  EXPECT_EQ(typed(), (std::vector<int>{0, 72, 0, 30, 13, 0x82, 0, 115, 'b'}));

  pushKey(SDLK_c, KMOD_LCTRL);
  EXPECT_EQ(typed(), std::vector<int>{});
  EXPECT_TRUE(machine->keyboard.takeCtrlBreak());
}

std::vector<std::uint16_t> mouseEvents;
void recordMouse(std::uint16_t condition, std::uint16_t, std::uint16_t, std::uint16_t) {
  mouseEvents.push_back(condition);
}

TEST_F(WindowHost, ThePointersPlaceIsReportedAndItsMotionCountsInMickeys) {
  int buttons = 0;
  machine->mouse.reset(buttons);
  machine->mouse.setMickeyRatio(48, 48);
  machine->mouse.setEventHandler(0x7F, recordMouse);
  mouseEvents.clear();
  int width, height;
  SDL_GetWindowSize(window, &width, &height);
  const Viewport viewport = layoutWindow(width, height).screen;

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = viewport.x + viewport.widthPx / 2;  // the middle of the PC screen
  e.motion.y = viewport.y + viewport.heightPx / 2;
  push(e);
  e.motion.x += viewport.widthPx / 64;   // ten pixels of the driver's 640
  e.motion.y -= viewport.heightPx / 40;  // five of its 200
  push(e);
  const int x = e.motion.x, y = e.motion.y;
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = x;
  e.button.y = y;
  push(e);
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  typed();
  EXPECT_TRUE(machine->mouse.pointing());
  EXPECT_EQ(machine->mouse.x(), 330);
  EXPECT_EQ(machine->mouse.y(), 95);
  std::int16_t dx = 0, dy = 0;
  machine->mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 60);  // 10 pixels at 48 mickeys per 8
  EXPECT_EQ(dy, -30);
  EXPECT_EQ(mouseEvents, (std::vector<std::uint16_t>{0x01, 0x01, 0x08, 0x10}));
}

TEST_F(WindowHost, ClosingTheWindowIsAHangup) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(window);
  push(e);
  EXPECT_FALSE(host->pollInput(*machine, 0));
  EXPECT_FALSE(host->pollInput(*machine, 0));
}

TEST_F(WindowHost, InputDuringADelayWaitsForTheProgram) {
  pushText("x");
  auto start = Clock::now();
  host->sleepMs(60);
  EXPECT_GE(msSince(start), 55);
  EXPECT_FALSE(machine->keyboard.hasKey());
  hostWaits = 0;
  EXPECT_TRUE(host->pollInput(*machine, 1000));
  EXPECT_EQ(hostWaits, 0) << "the kept key must end the wait before it begins";
  EXPECT_EQ(typed(), std::vector<int>{'x'});
}

TEST_F(WindowHost, WaitingIdleBlinksTheCursorWithoutSpinning) {
  put(5, 5, ' ', 0x07);
  machine->display.setCursor(5, 5);
  machine->display.setCursorShape({0, 7});  // a block, so the cell centre shows it
  host->present(*machine);
  const std::uint32_t first = cellColour(5, 5);
  bool toggled = false;
  int polls = 0;
  hostWaits = 0;
  const auto start = Clock::now();
  // At least two blink ticks, and then as long as a loaded machine needs to show one.
  while (msSince(start) < 700 || (!toggled && msSince(start) < 20000)) {
    EXPECT_TRUE(host->pollInput(*machine, 100));
    ++polls;
    toggled = toggled || cellColour(5, 5) != first;
  }
  EXPECT_TRUE(toggled);
  // A wait ends at the poll's deadline, at a blink tick or for an event of SDL's own.
  const long ticks = msSince(start) / 250 + 1;
  EXPECT_LE(hostWaits, 2 * (polls + ticks)) << "the wait must sleep, not poll";
}

int threadCount() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    n += entry.exists();
  return n;
}

// An open audio device's thread wakes for every buffer, even of silence: it lives only while a
// tone sounds.
TEST_F(WindowHost, TheAudioDeviceIsOpenOnlyWhileAToneSounds) {
  const int idle = threadCount();
  host->tone(440, 30);
  EXPECT_GT(threadCount(), idle) << "the tone plays on the device's thread";
  // The device closes once the tone has played, however late a loaded machine plays it.
  for (int i = 0; i < 200 && threadCount() > idle; ++i) EXPECT_TRUE(host->pollInput(*machine, 100));
  EXPECT_EQ(threadCount(), idle);
}

TEST(WindowHostAudio, ToneLastsItsDurationOnlyWithAnAudioDevice) {
  {
    auto host = openHost("dummy");
    ASSERT_TRUE(host);
    auto start = Clock::now();
    host->tone(440, 120);
    EXPECT_GE(msSince(start), 110);
  }
  auto host = openHost("none");  // no such driver: no audio device
  ASSERT_TRUE(host);
  hostWaits = 0;
  host->tone(440, 500);
  EXPECT_EQ(hostWaits, 0) << "a tone nobody hears must not hold the program";
}

// A display number no X server has taken (X servers on this machine, tests' among them, take
// the low ones).
std::string unusedDisplay() {
  for (int n = 5000;; ++n) {
    const std::string number = std::to_string(n);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
        !std::filesystem::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
}

TEST(WindowHostDisplay, NoDisplayGivesAOneLineReason) {
  // No display named, and one named that does not answer (SDL would fall back to drawing
  // offscreen where nobody sees it).
  const std::string silent = unusedDisplay();
  for (const char* display : {"", silent.c_str()}) {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    if (*display)
      setenv("DISPLAY", display, 1);
    else
      unsetenv("DISPLAY");
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(createWindowHost(error), nullptr) << "DISPLAY=" << display;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the reason is the only line";
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace qb
