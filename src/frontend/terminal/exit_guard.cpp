#include "frontend/terminal/private/exit_guard.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "pc/stop_signals.h"

namespace qb::terminal {

namespace {

// Everything the handlers touch is plain static data written before they are installed.
constexpr std::size_t maxReset = 512;
char resetBytes[maxReset];
std::size_t resetLength = 0;
termios originalModes;
int output = -1;
int input = -1;
std::atomic<bool> armed{false};
std::atomic<bool> restored{false};
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspendRequested = 0;
volatile std::sig_atomic_t continued = 0;
std::terminate_handler previousTerminate = nullptr;
bool atexitRegistered = false;

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction previousActions[NSIG];

// Async-signal-safe: write() and tcsetattr() only.
void restoreTerminal() {
  if (!armed.load() || restored.exchange(true)) return;
  std::size_t done = 0;
  while (done < resetLength) {
    ssize_t n = ::write(output, resetBytes + done, resetLength - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(input, TCSANOW, &originalModes);
}

void onResize(int) {
  resized = 1;
  pc::wakeOnSignal();
}

void onSuspend(int) {
  suspendRequested = 1;
  pc::wakeOnSignal();
}

void onContinue(int) {
  continued = 1;
  pc::wakeOnSignal();
}

bool take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

void onFatal(int sig) {
  restoreTerminal();
  raise(sig);  // the handler was reset on entry: this one ends the process
}

void onTerminate() {
  restoreTerminal();
  (previousTerminate ? previousTerminate : std::abort)();
}

void onExit() { restoreTerminal(); }

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, &previousActions[sig]);
}

}  // namespace

ExitGuard::ExitGuard(int outputFd, int inputFd, const termios& original) {
  assert(output < 0 && "one terminal guard at a time");
  output = outputFd;
  input = inputFd;
  originalModes = original;
  resetLength = 0;
  resized = 0;
  suspendRequested = 0;
  continued = 0;
  restored = false;
  armed = true;
  pc::catchStopSignals(restoreTerminal);
  install(SIGWINCH, onResize, SA_RESTART);
  install(SIGTSTP, onSuspend, SA_RESTART);
  install(SIGCONT, onContinue, SA_RESTART);
  for (int sig : fatalSignals) install(sig, onFatal, SA_RESETHAND | SA_NODEFER);
  previousTerminate = std::set_terminate(onTerminate);
  if (!atexitRegistered) atexitRegistered = std::atexit(onExit) == 0;
}

ExitGuard::~ExitGuard() {
  disarm();
  pc::releaseStopSignals();
  std::set_terminate(previousTerminate);
  for (int sig : {SIGWINCH, SIGTSTP, SIGCONT}) sigaction(sig, &previousActions[sig], nullptr);
  for (int sig : fatalSignals) sigaction(sig, &previousActions[sig], nullptr);
  output = input = -1;
}

void ExitGuard::setResetSequence(const std::string& bytes) {
  // Not while a handler could be reading it: the handlers only read, and only after armed.
  armed = false;
  resetLength = std::min(bytes.size(), maxReset);
  std::memcpy(resetBytes, bytes.data(), resetLength);
  armed = true;
}

int ExitGuard::wakeFd() const { return pc::signalWakeFd(); }

void ExitGuard::drain() { pc::drainSignalWakes(); }

bool ExitGuard::hangUpRequested() const { return pc::stopSignal() != 0; }

bool ExitGuard::takeResize() { return take(resized); }
bool ExitGuard::takeSuspend() { return take(suspendRequested); }
bool ExitGuard::takeContinue() { return take(continued); }

void ExitGuard::stopHere(bool wholeGroup) {
  // The default action of SIGTSTP stops us; our handler comes back once we run again.
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  kill(wholeGroup ? 0 : getpid(), SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  suspendRequested = 0;
}

void ExitGuard::disarm() { armed = false; }

}  // namespace qb::terminal
