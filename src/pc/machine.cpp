#include "pc/machine.h"

#include <atomic>

namespace pc {

namespace {
// One a thread: a program runs its PC on the thread that installed it, and a server's threads
// each draw a picture on their own at the same time.
thread_local std::unique_ptr<Machine> current;
}  // namespace

Machine::Machine(Host& host, MachineConfig config)
    : display(config.textMode, config.keepShapes),
      mouse(config.mousePresent),
      adapter(config.adapter),
      clockOffsetSeconds(config.clockOffsetSeconds),
      timeZone(config.timeZone),
      host_(&host) {}

void Machine::present() {
  if (!display.changed()) return;
  host_->present(*this);
  display.clearChanged();
  lastPresent_ = std::chrono::steady_clock::now();
}

// A change held back here stays marked, so a later call still shows it.
void Machine::presentThrottled() {
  if (display.changed() &&
      std::chrono::steady_clock::now() - lastPresent_ > std::chrono::milliseconds(40))
    present();
}

std::size_t Machine::newProgramStateSlot() {
  static std::atomic<std::size_t> slots{0};
  return slots++;
}

// Needs installMachine to have run first.
Machine& machine() { return *current; }

bool machineInstalled() { return current != nullptr; }

void installMachine(std::unique_ptr<Machine> m) { current = std::move(m); }

}  // namespace pc
