#pragma once
// The one emulated PC of a run: it owns the devices and the Host that presents them. The
// program reaches it only through machine(), on the thread that installed it (another thread
// has a machine of its own, or none); every test installs a fresh one.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pc/display.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/time_zone.h"

namespace pc {

// The graphics adapter the machine has; graphics detection picks its highest mode.
enum class Adapter { vga, ega, cga };

struct MachineConfig {
  int textMode = videomode::color80;  // videomode::mono80 for a monochrome display
  bool mousePresent = true;
  Adapter adapter = Adapter::vga;
  // Seconds added to the host's clock (a run started as if at another time).
  std::int64_t clockOffsetSeconds = 0;
  // The run-time library's zone; a program run reads it from TZ once, at its start.
  TimeZoneSetting timeZone{};
  // Whether the framebuffer keeps its picture without the texts (Framebuffer::shapes), which
  // only a frontend drawing the chart in character cells reads.
  bool keepShapes = true;
};

class Machine {
 public:
  Machine(Host& host, MachineConfig config = {});

  Display display;
  Keyboard keyboard;
  Mouse mouse;
  const Adapter adapter;
  const std::int64_t clockOffsetSeconds;
  TimeZoneSetting timeZone;
  Host& host() { return *host_; }

  // Presents the display when something visible changed.
  void present();
  // Presents at most every few tens of milliseconds, for a program that is busy drawing.
  void presentThrottled();
  // True once the host reported that its user or script is gone.
  bool hungUp() const { return hungUp_; }
  void setHungUp() { hungUp_ = true; }

  // The Ctrl-Break hook (DOS ctrlbrk); empty: Ctrl-Break ends the program.
  std::function<void()> ctrlBreakHandler;

  // What the software running on this PC keeps in its memory (the graphics library's settings,
  // the text toolkit's windows and menus): one T per machine, made on first use, so that a
  // fresh machine is a fresh PC for every layer without anyone resetting anything.
  template <class T>
  T& programState();

 private:
  static std::size_t newProgramStateSlot();

  Host* host_;
  bool hungUp_ = false;
  std::chrono::steady_clock::time_point lastPresent_{};
  std::vector<std::shared_ptr<void>> programStates_;

 public:
  // The display generation when the keyboard status was last found empty: kbhit waits for
  // input only when nothing was drawn since, so that a busy program is not slowed down.
  std::uint64_t idleGeneration = ~std::uint64_t{0};
};

template <class T>
T& Machine::programState() {
  static const std::size_t slot = newProgramStateSlot();
  if (slot >= programStates_.size()) programStates_.resize(slot + 1);
  std::shared_ptr<void>& state = programStates_[slot];
  if (!state) state = std::make_shared<T>();
  return *static_cast<T*>(state.get());
}

Machine& machine();
// False before the run's machine is installed (while the command line is read) and after.
bool machineInstalled();
// Installs the machine of the run (or of a test) for the calling thread; the previous one is
// released.
void installMachine(std::unique_ptr<Machine> m);

// How a run ends other than by the program's own Quit: the host hung up (terminal closed,
// SIGHUP/SIGTERM, window closed, key script at its end) or Ctrl-Break with no hook installed.
// Thrown out of the keyboard services, caught by main, which shuts down as at a normal end.
struct ProgramExit {
  enum class Reason { hangUp, ctrlBreak } reason;
};

}  // namespace pc
