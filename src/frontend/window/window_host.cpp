#include "frontend/window/window_host.h"

#include <SDL.h>
#include <poll.h>
#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "frontend/window/private/key_map.h"
#include "frontend/window/private/screen_layout.h"
#include "frontend/window/private/screen_render.h"
#include "frontend/window/private/speaker.h"
#include "frontend/window/private/window_icon.h"
#include "frontend/window/private/x11_window_watch.h"
#include "pc/machine.h"
#include "pc/stop_signals.h"

namespace qb {

namespace {

using namespace window;

constexpr char title[] = "Quillbrook's Fishin' Predictions";
// Half a blink cycle: the cursor and blinking text change about four times a second.
constexpr Uint32 blinkHalfPeriodMs = 250;
// Events kept while the program sleeps.
constexpr std::size_t pendingRoom = 64;

struct SdlSession {
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (quit) SDL_Quit();
  }
  bool quit = true;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <class T>
using Owned = std::unique_ptr<T, WindowDeleter>;

BlinkPhase blinkPhaseAt(Uint32 ticksMs) { return {(ticksMs / blinkHalfPeriodMs) % 2 == 0}; }

class WindowHost final : public pc::Host {
 public:
  WindowHost(std::unique_ptr<SdlSession> session, Owned<SDL_Window> window,
             Owned<SDL_Renderer> renderer)
      : session_(std::move(session)),
        window_(std::move(window)),
        renderer_(std::move(renderer)),
        panelPixels_(static_cast<std::size_t>(panelWidthPx) * panelHeightPx),
        pixels_(static_cast<std::size_t>(screenWidthPx) * 480) {
    pending_.reserve(pendingRoom);
    SDL_Point pointer{};
    SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
    restingPointer_ = pointer;
    watchX11Window(window_.get());
    x11Fd_ = watchedConnectionFd();
    SDL_StartTextInput();
    // SIGTERM, SIGINT and a hang-up (the terminal it was started from closed) end the run as
    // closing the window does.
    pc::catchStopSignals();
  }

  ~WindowHost() override {
    pc::releaseStopSignals();
    if (!displayLost_) return;
    // Hiding and destroying the window would wait for ever on the dead connection, and SDL_Quit
    // ends the process on SDL's second one: SDL is left as it is for the exit.
    (void)texture_.release();
    (void)panelTexture_.release();
    (void)renderer_.release();
    (void)window_.release();
    session_->quit = false;
  }

  void present(const pc::Machine& machine) override {
    if (displayLost() || closed_) return;
    const pc::Display& display = machine.display;
    const bool panelChanged = updatePanel(display.sidePanel());
    const bool wasText = textShown_ && texture_;
    textShown_ = pc::isTextMode(display.mode());
    if (textShown_) {
      // Programs often rewrite the screen with what it already shows: nothing to draw then.
      if (wasText && sameText(display, text_)) {
        if (panelChanged) show();
        return;
      }
      captureText(display, text_);
      textBlinks_ = blinks(text_);
      drawText(blinkPhaseAt(SDL_GetTicks()));
    } else {
      const pc::Framebuffer& frame = display.framebuffer();
      if (frame.widthPx != screenWidthPx || frame.heightPx <= 0 || frame.heightPx > 480) {
        if (panelChanged) show();
        return;
      }
      renderGraphics(frame, display.mode(), pixels_.data());
      upload(frame.heightPx);
    }
  }

  bool pollInput(pc::Machine& machine, int timeoutMs) override {
    inputArrived_ = false;
    for (const SDL_Event& event : pending_) handle(event, &machine);
    pending_.clear();
    if (timeoutMs < 0)
      waitUntil(std::nullopt, &machine);
    else
      waitUntil(SDL_GetTicks() + static_cast<Uint32>(timeoutMs), &machine);
    return !closed_;
  }

  void tone(int frequencyHz, int durationMs) override {
    if (speaker_.play(frequencyHz, durationMs)) sleepMs(durationMs);
  }

  void sleepMs(int ms) override {
    inputArrived_ = false;
    waitUntil(SDL_GetTicks() + static_cast<Uint32>(std::max(0, ms)), nullptr);
  }

  std::int64_t now() override { return static_cast<std::int64_t>(std::time(nullptr)); }

 private:
  // Handles events until the deadline (none: until input); with a machine, returns early once
  // input reached it. Sleeps until an event comes, waking only for what is due besides: a
  // blink tick while something on the text screen blinks, the end of the last tone.
  void waitUntil(std::optional<Uint32> deadlineMs, pc::Machine* machine) {
    SDL_Event event;
    for (;;) {
      while (!displayLost() && SDL_PollEvent(&event)) handle(event, machine);
      if (!closed_ && pc::stopSignal() != 0) close();
      if (displayLost() || closed_ || inputArrived_) return;
      const Uint32 now = SDL_GetTicks();
      const bool blinking = textShown_ && textBlinks_;
      if (blinking && blinkPhaseAt(now) != phaseShown_) drawText(blinkPhaseAt(now));
      speaker_.closeIfDone(now);
      std::optional<Uint32> wait;  // none: as long as it takes
      auto dueAt = [&](Uint32 at) {
        const Uint32 left = static_cast<Sint32>(at - now) > 0 ? at - now : 0;
        wait = wait ? std::min(*wait, left) : left;
      };
      if (deadlineMs) {
        if (static_cast<Sint32>(*deadlineMs - now) <= 0) return;
        dueAt(*deadlineMs);
      }
      if (blinking) dueAt(now + blinkHalfPeriodMs - now % blinkHalfPeriodMs);
      if (std::optional<Uint32> toneEnd = speaker_.doneAtMs()) dueAt(*toneEnd);
      const int waitMs = wait ? static_cast<int>(*wait) : -1;
      if (x11Fd_ < 0) {
        if (SDL_WaitEventTimeout(&event, waitMs)) handle(event, machine);
      } else {
        // On X11 the host sleeps on the connection itself, SDL_PollEvent above taking what
        // arrives: SDL's own wait never returns once the server is gone. A stop signal ends
        // the sleep too.
        pollfd fds[] = {{x11Fd_, POLLIN, 0}, {pc::signalWakeFd(), POLLIN, 0}};
        if (poll(fds, 2, waitMs) > 0 && fds[1].revents != 0) pc::drainSignalWakes();
      }
    }
  }

  // True once the connection to the X server broke: the run then ends as a hangup does, and
  // SDL is asked nothing more that would reach the server.
  bool displayLost() {
    if (!displayLost_ && watchedConnectionLost()) displayLost_ = closed_ = true;
    return displayLost_;
  }

  void handle(const SDL_Event& event, pc::Machine* machine) {
    switch (event.type) {
      case SDL_QUIT:
        close();
        return;
      case SDL_SYSWMEVENT:
        if (watchedWindowDestroyed(event)) close();
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
          close();
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          show();
        return;
      case SDL_KEYDOWN:
      case SDL_TEXTINPUT:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        break;
      default:
        return;
    }
    if (closed_) return;
    if (!machine) {
      // Input during a delay waits for the program, as the PC's key buffer held it; like that
      // buffer it has a fixed room, and what does not fit is lost.
      if (pending_.size() < pendingRoom) pending_.push_back(event);
      return;
    }
    inputArrived_ = true;
    switch (event.type) {
      case SDL_KEYDOWN:
        keyDown(event.key.keysym, machine->keyboard);
        break;
      case SDL_TEXTINPUT:
        textInput(event.text.text, machine->keyboard);
        break;
      case SDL_MOUSEMOTION:
        pointerMotion(event.motion, machine->mouse);
        break;
      default:
        mouseButton(event.button, machine->mouse);
        break;
    }
  }

  void keyDown(const SDL_Keysym& key, pc::Keyboard& keyboard) {
    PcKey pcKey = mapKeyDown(key.sym, key.mod);
    swallowLetter_ = letterTypedWithAlt(key.sym, key.mod);
    switch (pcKey.kind) {
      case PcKey::Kind::character:
        keyboard.pushChar(pcKey.code);
        break;
      case PcKey::Kind::extended:
        keyboard.pushExtended(pcKey.code);
        break;
      case PcKey::Kind::ctrlBreak:
        keyboard.raiseCtrlBreak();
        break;
      case PcKey::Kind::none:
        break;
    }
  }

  void textInput(const char* utf8, pc::Keyboard& keyboard) {
    const char swallow = swallowLetter_;
    swallowLetter_ = 0;
    if (swallow && (utf8[0] | 0x20) == swallow && utf8[1] == '\0') return;
    for (char ch : typedCharacters(utf8)) keyboard.pushChar(static_cast<std::uint8_t>(ch));
  }

  // The window knows where the pointer is: the driver is told its place on the PC screen.
  void pointAt(int windowX, int windowY, pc::Mouse& mouse) {
    int x = 0, y = 0;
    onScreen(windowX, windowY, x, y);
    mouse.pointAt(x, y);
  }

  // The window tells where the pointer is when it appears under it, without any movement: until
  // the pointer leaves the place it had when the window opened, it is only placed there, so
  // that it moves no menu's highlight. Only a real movement does.
  void pointerMotion(const SDL_MouseMotionEvent& motion, pc::Mouse& mouse) {
    if (restingPointer_) {
      SDL_Point window{};
      SDL_GetWindowPosition(window_.get(), &window.x, &window.y);
      if (window.x + motion.x == restingPointer_->x && window.y + motion.y == restingPointer_->y) {
        int x = 0, y = 0;
        onScreen(motion.x, motion.y, x, y);
        return mouse.restAt(x, y);
      }
      restingPointer_.reset();
    }
    pointAt(motion.x, motion.y, mouse);
  }

  void onScreen(int windowX, int windowY, int& x, int& y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    pointerOnScreen(layoutWindow(width, height).screen, windowX, windowY, x, y);
  }

  void mouseButton(const SDL_MouseButtonEvent& button, pc::Mouse& mouse) {
    pointAt(button.x, button.y, mouse);
    pc::MouseButton which;
    switch (button.button) {
      case SDL_BUTTON_LEFT:
        which = pc::MouseButton::left;
        break;
      case SDL_BUTTON_RIGHT:
        which = pc::MouseButton::right;
        break;
      case SDL_BUTTON_MIDDLE:
        which = pc::MouseButton::middle;
        break;
      default:
        return;
    }
    if (button.type == SDL_MOUSEBUTTONDOWN)
      mouse.press(which);
    else
      mouse.release(which);
  }

  void close() {
    closed_ = true;
    if (!displayLost()) SDL_HideWindow(window_.get());
  }

  void drawText(BlinkPhase phase) {
    renderText(text_, phase, pixels_.data());
    phaseShown_ = phase;
    upload(textHeightPx);
  }

  // Moves the first `heightPx` rows of pixels_ into the texture (made anew only when the
  // picture's height changes with the mode) and shows it.
  void upload(int heightPx) {
    if (!texture_ || textureHeightPx_ != heightPx) {
      texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, screenWidthPx, heightPx));
      textureHeightPx_ = texture_ ? heightPx : 0;
      if (!texture_) return;
    }
    SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(),
                      screenWidthPx * static_cast<int>(sizeof(std::uint32_t)));
    show();
  }

  void show() {
    if (displayLost()) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const WindowLayout layout = layoutWindow(width, height);
    auto copy = [&](SDL_Texture* texture, const Viewport& v) {
      const SDL_Rect target{v.x, v.y, v.widthPx, v.heightPx};
      if (texture && v.widthPx > 0) SDL_RenderCopy(renderer_.get(), texture, nullptr, &target);
    };
    copy(texture_.get(), layout.screen);
    copy(panelTexture_.get(), layout.panel);
    SDL_RenderPresent(renderer_.get());
  }

  // Draws the panel's lines into its texture when they changed; true when they did.
  bool updatePanel(const pc::PanelForms& forms) {
    if (forms == panelForms_ && panelTexture_) return false;
    panelForms_ = forms;
    if (!panelTexture_) {
      panelTexture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, panelWidthPx,
                                            panelHeightPx));
      if (!panelTexture_) return false;
    }
    renderPanel(panelForms_, panelPixels_.data());
    SDL_UpdateTexture(panelTexture_.get(), nullptr, panelPixels_.data(),
                      panelWidthPx * static_cast<int>(sizeof(std::uint32_t)));
    return true;
  }

  std::unique_ptr<SdlSession> session_;  // first in, last out: SDL_Quit after everything else
  Owned<SDL_Window> window_;
  Owned<SDL_Renderer> renderer_;
  Owned<SDL_Texture> texture_;
  int textureHeightPx_ = 0;
  Owned<SDL_Texture> panelTexture_;  // the panel beside the screen, drawn when its lines change
  pc::PanelForms panelForms_;
  std::vector<std::uint32_t> panelPixels_;
  Speaker speaker_;
  std::vector<std::uint32_t> pixels_;  // 640 x up to 480, reused by every present
  TextScreen text_;
  bool textShown_ = false;
  bool textBlinks_ = false;  // the cursor or some text on text_ blinks
  BlinkPhase phaseShown_;
  std::vector<SDL_Event> pending_;
  bool inputArrived_ = false;
  char swallowLetter_ = 0;  // the text SDL sends after an Alt-letter
  bool closed_ = false;
  std::optional<SDL_Point> restingPointer_;  // where the pointer was when the window opened
  int x11Fd_ = -1;                           // the X server's connection, -1 off X11
  bool displayLost_ = false;
};

// The desktop entry's StartupWMClass.
constexpr const char* windowClass = "quillbrook";

void setWindowIcon(SDL_Window* window) {
  std::vector<std::uint32_t> pixels = windowIconPixels();
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), windowIconSize, windowIconSize, 32,
                                         windowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // a window without its icon still works
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<pc::Host> createWindowHost(std::string& error) {
  // SDL falls back to its invisible offscreen driver when no display answers; a window nobody
  // sees would leave the user waiting, so that driver is taken only when asked for by name.
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool driverRequested = requested && *requested;
  if (!driverRequested && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display is available, DISPLAY is not set";
    return nullptr;
  }
  // Without WAYLAND_DISPLAY only X11 can answer; probing Wayland anyway can make libwayland
  // complain on stderr, a second line beside ours.
  const bool x11Only = !driverRequested && !SDL_getenv("WAYLAND_DISPLAY");
  if (x11Only) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  installX11ErrorHandler();
  // The window's class is the desktop entry's StartupWMClass, whatever the program file's name,
  // so that a desktop ties the window to its entry and icon. SDL reads it from the environment
  // only; a class the user set stays.
  ::setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass, 0);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host catches the stop signals itself
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = x11Only ? std::string("no display is available, none answers at DISPLAY=") +
                          SDL_getenv("DISPLAY")
                    : std::string("SDL video: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  auto session = std::make_unique<SdlSession>();
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!driverRequested && (driver == "offscreen" || driver == "dummy")) {
    error = "no display is available";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // sharp pixels at any size
  SDL_Rect usable{0, 0, 640, 480};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = defaultWindowScale(usable.w, usable.h);
  Owned<SDL_Window> window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            windowWidthAt(scale), 480 * scale,
                                            SDL_WINDOW_RESIZABLE));
  if (!window) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), 320, 240);
  setWindowIcon(window.get());
  // Drawn in software straight into the window's shared-memory image: a 640x480 picture needs
  // no GPU, and a blink then costs one copy to the display server instead of waking a GL
  // driver and, where GL itself runs in software (as under Xvfb), its thread per CPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Owned<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    error = std::string("SDL renderer: ") + SDL_GetError();
    return nullptr;
  }
  return std::make_unique<WindowHost>(std::move(session), std::move(window), std::move(renderer));
}

}  // namespace qb
