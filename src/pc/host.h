#pragma once
// The narrow interface through which the emulated PC reaches whoever is on the other side: a
// terminal, a window or a key script. The program never sees a Host; only pc/ and frontends do.
#include <cstdint>

namespace pc {

class Machine;

constexpr int untilInput = -1;

class Host {
 public:
  virtual ~Host() = default;
  // Shows the machine's display as it is now (text cells or graphics framebuffer).
  virtual void present(const Machine& machine) = 0;
  // Waits at most timeoutMs for input and feeds what arrived into the machine's keyboard and
  // mouse. Returns false once the user or the script has gone for good (a hangup).
  // timeoutMs 0 is a look from a busy program (between two steps of a computation): take what
  // is already there and do not wait. A key script then gives up only a Ctrl-Break.
  // timeoutMs untilInput (negative) waits for as long as it takes: an idle program sleeps.
  virtual bool pollInput(Machine& machine, int timeoutMs) = 0;
  // Sounds the speaker; a host without sound returns at once.
  virtual void tone(int frequencyHz, int durationMs) = 0;
  // Lets real time pass (a headless run returns at once).
  virtual void sleepMs(int ms) = 0;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t now() = 0;
};

}  // namespace pc
