#pragma once
// The signals that ask an interactive run to end: SIGTERM, SIGHUP (its terminal closed) and
// SIGINT. Caught, they are only noted, so that the run ends as Quit does and saves the profile:
// each wait of the program watches for them (the input loop, a write to a printer port, the
// wait for a print command), and gives up at once when one came. Every caught signal also
// makes signalWakeFd() readable, so that a poll() wakes up.
//
// A watchdog ends a run that is still going some seconds after the first stop signal (one
// stuck where it never looks), calling the last words it was given first; while a save is under
// way it waits for it instead.
#include <csignal>

namespace pc {

// Installs the handlers, noting the ones found, and clears any signal noted before.
// `lastWords` must be async-signal-safe: the watchdog calls it just before it ends the
// process (to give the terminal back, say).
void catchStopSignals(void (*lastWords)() = nullptr);
// Puts back the handlers found by catchStopSignals, stops the watchdog and forgets the signal.
void releaseStopSignals();

// The first stop signal caught while the handlers are in, or 0.
int stopSignal();

// Readable after any caught signal, until drainSignalWakes(); -1 before catchStopSignals.
// Other handlers of the program call wakeOnSignal() (async-signal-safe) for theirs.
int signalWakeFd();
void drainSignalWakes();
void wakeOnSignal();

// While one lives the watchdog does not end the process: a profile that has begun to be
// written is finished.
class SaveUnderWay {
 public:
  SaveUnderWay();
  ~SaveUnderWay();
  SaveUnderWay(const SaveUnderWay&) = delete;
  SaveUnderWay& operator=(const SaveUnderWay&) = delete;
};

}  // namespace pc
