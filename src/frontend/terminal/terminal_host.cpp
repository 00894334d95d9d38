#include "frontend/terminal/terminal_host.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>

#include "frontend/terminal/private/exit_guard.h"
#include "frontend/terminal/private/input_decoder.h"
#include "frontend/terminal/private/ncurses_api.h"
#include "frontend/terminal/private/painter.h"
#include "frontend/terminal/private/terminal_probe.h"
#include "frontend/terminal/private/tmux_client.h"
#include "pc/descriptor_output.h"
#include "pc/machine.h"
#include "pc/mouse.h"

namespace qb {

namespace {

using pc::writeAll;
using terminal::InputEvent;

constexpr int inputFd = STDIN_FILENO;
constexpr int outputFd = STDOUT_FILENO;
constexpr int escDelayMs = 25;                // a lone ESC this long is the Esc key
constexpr int probeTimeoutMs = 300;           // for a terminal that does not answer queries
constexpr int tmuxTimeoutMs = 500;            // for tmux to say what its client's terminal is
constexpr std::size_t keyBufferBytes = 32;    // as the BIOS buffer: the rest waits its turn
constexpr std::size_t maxQueuedEvents = 256;  // beyond this, input stays in the terminal

// Any-motion tracking with SGR coordinates, and back.
constexpr std::string_view mouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view mouseOff = "\x1b[?1006l\x1b[?1003l";

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Code page 437 is shown as Unicode: the character type must be UTF-8.
void useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

class TerminalHost final : public pc::Host {
 public:
  explicit TerminalHost(const TerminalOptions& options) : options_(options) {}
  ~TerminalHost() override;

  bool start(const termios& original, std::string& error);

  void present(const pc::Machine& machine) override { painter_->paint(machine.display); }
  bool pollInput(pc::Machine& machine, int timeoutMs) override;
  void tone(int frequencyHz, int durationMs) override;
  void sleepMs(int ms) override;
  std::int64_t now() override { return std::time(nullptr); }

  bool colours() const { return painter_->colours(); }

 private:
  terminal::PainterSetup probe();
  bool waitForInput(int timeoutMs);
  bool readAvailable();
  void queue(const std::vector<InputEvent>& events);
  bool deliver(pc::Machine& machine);
  void pointAt(const InputEvent& e, pc::Mouse& mouse) const;
  void resize(pc::Machine& machine);
  void leaveTerminal();
  void suspend(pc::Machine& machine, bool wholeGroup);
  void comeBack(pc::Machine& machine);

  TerminalOptions options_;
  std::optional<terminal::ExitGuard> guard_;
  SCREEN* screen_ = nullptr;
  std::optional<terminal::Painter> painter_;
  terminal::InputDecoder decoder_;
  std::vector<InputEvent> decoded_;  // scratch, kept to avoid reallocating
  std::deque<InputEvent> events_;    // decoded, not yet given to the machine
  long long lastByteMs_ = 0;
  int suspendKey_ = -1;  // the terminal's suspend character (Ctrl-Z), which raw mode passes on
  bool hungUp_ = false;
};

// ncurses takes the size in COLUMNS and LINES before the terminal's own. A value larger than the
// size the terminal reports describes no terminal (a screen drawn past its edges, and one of
// 32767 x 32767 cells costs gigabytes; beyond 32767 ncurses refuses the terminal as unknown),
// so the terminal's own size is used instead; for a terminal that reports none, beyond what
// any screen shows.
void dropImpossibleSizes() {
  constexpr long largestScreen = 1000;  // cells either way: 8K at the smallest fonts
  winsize own{};
  const bool reported =
      ::ioctl(outputFd, TIOCGWINSZ, &own) == 0 && own.ws_col > 0 && own.ws_row > 0;
  const struct {
    const char* name;
    long largest;
  } sizes[] = {{"COLUMNS", reported ? own.ws_col : largestScreen},
               {"LINES", reported ? own.ws_row : largestScreen}};
  for (const auto& size : sizes) {
    const char* value = std::getenv(size.name);
    if (value != nullptr && std::strtol(value, nullptr, 10) > size.largest) ::unsetenv(size.name);
  }
}

bool TerminalHost::start(const termios& original, std::string& error) {
  // Our handlers go in first, so that ncurses leaves SIGWINCH and the stop signals to us.
  guard_.emplace(outputFd, inputFd, original);
  dropImpossibleSizes();
  screen_ = newterm(nullptr, stdout, stdin);
  const char* term = std::getenv("TERM");
  if (screen_ == nullptr) {
    error = std::string("unknown terminal type \"") + term + "\"";
    return false;
  }
  if (terminal::terminfoString("cup").empty()) {
    error = std::string("terminal \"") + term + "\" cannot move its cursor";
    return false;
  }
  raw();  // Ctrl-C arrives as a key: it is the PC's Ctrl-Break
  if (original.c_cc[VSUSP] != _POSIX_VDISABLE) suspendKey_ = original.c_cc[VSUSP];
  noecho();
  nonl();
  typeahead(-1);
  leaveok(stdscr, FALSE);
  painter_.emplace(probe());
  writeAll(outputFd, mouseOn);
  guard_->setResetSequence(std::string(mouseOff) + painter_->exitSequence() +
                           terminal::terminfoString("sgr0") + terminal::terminfoString("cnorm") +
                           terminal::terminfoString("rmcup"));
  return true;
}

TerminalHost::~TerminalHost() {
  if (screen_ != nullptr) {
    leaveTerminal();
    delscreen(screen_);
  }
  guard_.reset();
}

// Everything we switched on, off again: the terminal as it was found.
void TerminalHost::leaveTerminal() {
  if (painter_) {
    writeAll(outputFd, std::string(mouseOff) + painter_->exitSequence());
    curs_set(1);
  }
  endwin();
}

// Ctrl-Z or SIGTSTP: the shell gets the terminal back as it was found, while we are stopped.
void TerminalHost::suspend(pc::Machine& machine, bool wholeGroup) {
  leaveTerminal();
  guard_->stopHere(wholeGroup);
  guard_->takeContinue();
  comeBack(machine);
}

// Running again after a stop: our modes back, and the screen laid out anew for the size the
// terminal has now (it may have changed meanwhile).
void TerminalHost::comeBack(pc::Machine& machine) {
  if (!isendwin()) endwin();  // stopped from outside: the shell may have reset the modes
  writeAll(outputFd, mouseOn);
  resize(machine);  // its refresh takes the terminal again: program modes, alternate screen
}

terminal::PainterSetup TerminalHost::probe() {
  using terminal::PictureProtocol;
  terminal::PainterSetup setup;
  setup.ttyFd = outputFd;
  // NO_COLOR, when set and not empty, asks every program for output without colours.
  const char* noColour = std::getenv("NO_COLOR");
  setup.colours = !options_.forceMono && (noColour == nullptr || *noColour == '\0');
  const char* term = std::getenv("TERM");
  const bool linuxConsole = std::strncmp(term, "linux", 5) == 0;
  // The Linux console's fonts have half blocks but no braille.
  if (linuxConsole) setup.cellDots = terminal::CellDots::halfBlocks;
  // The Linux console would print the graphics query as text.
  if (options_.graphics == TerminalOptions::Graphics::text || linuxConsole) return setup;
  const bool inTmux = std::getenv("TMUX") != nullptr;
  bool inMultiplexer = inTmux || std::getenv("STY") != nullptr;
  // Inside tmux the terminal outside never sees our queries: tmux tells what it is instead, and
  // kitty pictures go to it through tmux's passthrough.
  setup.throughTmux = inTmux;
  bool kittyThroughTmux = false;
  if (inTmux && options_.graphics == TerminalOptions::Graphics::autoDetect) {
    std::optional<terminal::TmuxClient> client = terminal::askTmux(tmuxTimeoutMs);
    kittyThroughTmux = client && terminal::showsKittyThroughTmux(*client);
  }
  if (terminal::kittyQueryHarmless(term, inMultiplexer)) writeAll(outputFd, terminal::kittyQuery);
  writeAll(outputFd, terminal::basicQuery);
  std::string replies;
  long long deadline = nowMs() + probeTimeoutMs;
  terminal::ProbeReplies found;
  for (long long left = probeTimeoutMs; left > 0 && !found.complete; left = deadline - nowMs()) {
    pollfd fd{inputFd, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[512];
    ssize_t n = ::read(inputFd, buffer, sizeof buffer);
    if (n <= 0) break;
    replies.append(buffer, static_cast<std::size_t>(n));
    found = terminal::parseProbeReplies(replies);
  }
  // Keys typed meanwhile are kept; the decoder drops the replies themselves.
  decoder_.feed(replies, decoded_);
  queue(decoded_);
  setup.cellWidthPx = found.cellWidthPx;
  setup.cellHeightPx = found.cellHeightPx;
  switch (options_.graphics) {
    case TerminalOptions::Graphics::kitty:
      setup.protocol = PictureProtocol::kitty;
      break;
    case TerminalOptions::Graphics::sixel:
      setup.protocol = PictureProtocol::sixel;
      break;
    default:
      setup.protocol = found.kitty || kittyThroughTmux ? PictureProtocol::kitty
                       : found.sixel                   ? PictureProtocol::sixel
                                                       : PictureProtocol::cells;
      break;
  }
  return setup;
}

void TerminalHost::queue(const std::vector<InputEvent>& events) {
  events_.insert(events_.end(), events.begin(), events.end());
  decoded_.clear();
}

// Waits up to timeoutMs for terminal input or a signal and reads what came; false when the
// terminal has gone.
bool TerminalHost::waitForInput(int timeoutMs) {
  // With the queue full, only a signal may end the wait: the terminal keeps the rest.
  bool room = events_.size() < maxQueuedEvents;
  pollfd fds[2] = {{guard_->wakeFd(), POLLIN, 0}, {room ? inputFd : -1, POLLIN, 0}};
  int ready = poll(fds, 2, timeoutMs);
  if (ready < 0) return errno == EINTR;
  if (fds[0].revents & POLLIN) guard_->drain();
  if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) return readAvailable();
  return true;
}

bool TerminalHost::readAvailable() {
  // A bounded number of reads, so that a flood cannot keep us here.
  for (int i = 0; i < 16 && events_.size() < maxQueuedEvents; ++i) {
    char buffer[4096];
    ssize_t n = ::read(inputFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) {
      hungUp_ = true;
      return false;
    }
    lastByteMs_ = nowMs();
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), decoded_);
    queue(decoded_);
    pollfd fd{inputFd, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) break;
  }
  return true;
}

// The terminal reports the pointer's cell: the driver is told the middle of that cell on its
// screen of 80x25 cells, scaled from the cells the PC screen takes in the terminal.
void TerminalHost::pointAt(const InputEvent& e, pc::Mouse& mouse) const {
  const terminal::CellArea& screen = painter_->screenArea();
  if (screen.cols <= 0 || screen.rows <= 0) return;
  auto scaled = [](int cell, int first, int count, int driverCells) {
    return (2 * (cell - first) + 1) * driverCells * pc::mousePixelsPerCell / (2 * count);
  };
  mouse.pointAt(scaled(e.col, screen.col, screen.cols, pc::textCols),
                scaled(e.row, screen.row, screen.rows, pc::textRows));
}

bool TerminalHost::deliver(pc::Machine& machine) {
  bool delivered = false;
  while (!events_.empty()) {
    const InputEvent& e = events_.front();
    if (e.kind == InputEvent::Kind::character && e.code == suspendKey_) {
      events_.pop_front();
      suspend(machine, true);
      continue;
    }
    bool isKey = e.kind == InputEvent::Kind::character || e.kind == InputEvent::Kind::extended;
    if (isKey && machine.keyboard.pending() + 2 > keyBufferBytes) break;
    switch (e.kind) {
      case InputEvent::Kind::character:
        machine.keyboard.pushChar(static_cast<std::uint8_t>(e.code));
        break;
      case InputEvent::Kind::extended:
        machine.keyboard.pushExtended(static_cast<std::uint8_t>(e.code));
        break;
      case InputEvent::Kind::ctrlBreak:
        machine.keyboard.raiseCtrlBreak();
        break;
      case InputEvent::Kind::mouse:
        pointAt(e, machine.mouse);
        if (e.action == InputEvent::MouseAction::press) {
          machine.mouse.press(e.button);
        } else if (e.action == InputEvent::MouseAction::release) {
          machine.mouse.release(e.button);
        }
        break;
    }
    events_.pop_front();
    delivered = true;
  }
  return delivered;
}

void TerminalHost::resize(pc::Machine& machine) {
  winsize size{};
  if (ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  painter_->invalidate();
  painter_->paint(machine.display);
}

bool TerminalHost::pollInput(pc::Machine& machine, int timeoutMs) {
  long long deadline = nowMs() + std::max(timeoutMs, 0);
  for (bool looked = false;; looked = true) {
    if (hungUp_ || guard_->hangUpRequested()) return false;
    if (guard_->takeSuspend()) suspend(machine, false);
    if (guard_->takeContinue()) comeBack(machine);
    if (guard_->takeResize()) resize(machine);
    if (deliver(machine)) return true;
    long long now = nowMs();
    if (decoder_.pending() && now - lastByteMs_ >= escDelayMs) {
      decoder_.flush(decoded_);
      queue(decoded_);
      continue;
    }
    const bool forever = timeoutMs < 0;
    if (looked && !forever && now >= deadline) return true;  // a zero timeout still looks once
    long long wait = forever ? -1 : std::max(0LL, deadline - now);  // poll's -1: no end
    if (decoder_.pending()) {
      const long long escLeft = lastByteMs_ + escDelayMs - now;
      wait = forever ? escLeft : std::min(wait, escLeft);
    }
    if (!waitForInput(static_cast<int>(wait))) return false;
  }
}

void TerminalHost::sleepMs(int ms) {
  // Input that comes meanwhile is read and kept for the next poll.
  long long deadline = nowMs() + std::max(ms, 0);
  for (long long left = ms; left > 0 && !hungUp_ && !guard_->hangUpRequested();
       left = deadline - nowMs()) {
    if (!waitForInput(static_cast<int>(left))) return;
  }
}

void TerminalHost::tone(int, int durationMs) {
  beep();  // the terminal's bell stands for the speaker, at any pitch
  sleepMs(durationMs);
}

}  // namespace

std::unique_ptr<pc::Host> createTerminalHost(const TerminalOptions& options, std::string& error) {
  if (!isatty(inputFd) || !isatty(outputFd)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set: the terminal type is unknown";
    return nullptr;
  }
  termios original{};
  if (tcgetattr(inputFd, &original) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return nullptr;
  }
  useUtf8Locale();
  auto host = std::make_unique<TerminalHost>(options);
  if (!host->start(original, error)) return nullptr;
  return host;
}

bool terminalHasColors(const pc::Host& host) {
  const auto* terminalHost = dynamic_cast<const TerminalHost*>(&host);
  return terminalHost == nullptr || terminalHost->colours();
}

}  // namespace qb
