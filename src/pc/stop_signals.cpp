#include "pc/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {

// Seconds a run may take to end after a stop signal before the watchdog ends it.
constexpr unsigned watchdogSeconds = 3;
// How often the watchdog looks again while a save is under way.
constexpr unsigned saveCheckSeconds = 1;

constexpr int stopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Everything the handlers touch is plain static data written before they are installed.
volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t savesUnderWay = 0;
void (*lastWordsBeforeExit)() = nullptr;
int wakePipe[2] = {-1, -1};
bool installed = false;
struct sigaction previousActions[NSIG];

void onStop(int sig) {
  // Only the first counts: the run is already on its way out (closing a terminal sends two).
  if (caught == 0) {
    caught = sig;
    alarm(watchdogSeconds);
  }
  wakeOnSignal();
}

void onWatchdog(int) {
  if (savesUnderWay > 0) {
    alarm(saveCheckSeconds);
    return;
  }
  if (lastWordsBeforeExit) lastWordsBeforeExit();
  _exit(128 + caught);
}

void install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, &previousActions[sig]);
}

}  // namespace

void catchStopSignals(void (*lastWords)()) {
  if (installed) releaseStopSignals();
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    wakePipe[0] = wakePipe[1] = -1;
  caught = 0;
  lastWordsBeforeExit = lastWords;
  for (int sig : stopSignals) install(sig, onStop);
  install(SIGALRM, onWatchdog);
  installed = true;
}

void releaseStopSignals() {
  if (!installed) return;
  alarm(0);
  for (int sig : stopSignals) sigaction(sig, &previousActions[sig], nullptr);
  sigaction(SIGALRM, &previousActions[SIGALRM], nullptr);
  installed = false;
  caught = 0;
}

int stopSignal() { return caught; }

int signalWakeFd() { return wakePipe[0]; }

void drainSignalWakes() {
  char buffer[64];
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void wakeOnSignal() {
  const int saved = errno;
  const char byte = 1;
  if (wakePipe[1] >= 0) [[maybe_unused]]
    const ssize_t n = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

SaveUnderWay::SaveUnderWay() { savesUnderWay = savesUnderWay + 1; }
SaveUnderWay::~SaveUnderWay() { savesUnderWay = savesUnderWay - 1; }

}  // namespace pc
