#include "pc/bounded_write.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "pc/stop_signals.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

// A device that says it has room and then refuses the write again (one without a poll of its
// own reads as always ready) is tried again after this long, instead of at once.
constexpr int refusedAgainMs = 10;

sigset_t pipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

}  // namespace

std::string waitText(int ms) {
  if (ms % 1000 != 0) return std::to_string(ms) + " ms";
  const int seconds = ms / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

PipeSignalHeld::PipeSignalHeld() {
  const sigset_t set = pipeSignal();
  pthread_sigmask(SIG_BLOCK, &set, &before_);
}

PipeSignalHeld::~PipeSignalHeld() {
  const sigset_t set = pipeSignal();
  const timespec now{0, 0};
  if (!sigismember(&before_, SIGPIPE)) {
    while (sigtimedwait(&set, nullptr, &now) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

WriteOutcome writeWithin(int fd, std::span<const std::uint8_t> bytes, int patienceMs,
                         const ReadAlongside& alongside) {
  const PipeSignalHeld held;
  WriteOutcome outcome;
  const auto patience = std::chrono::milliseconds(patienceMs);
  Clock::time_point lastProgress = Clock::now();
  bool saidReady = false;  // the last poll said the output had room
  int alongsideFd = alongside.fd;
  while (outcome.written < bytes.size()) {
    if (stopSignal() != 0) {
      outcome.stopped = true;
      break;
    }
    const ssize_t n = ::write(fd, bytes.data() + outcome.written, bytes.size() - outcome.written);
    if (n > 0) {
      outcome.written += static_cast<std::size_t>(n);
      lastProgress = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      outcome.error = n == 0 ? EIO : errno;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        lastProgress + patience - Clock::now());
    if (left.count() <= 0) {
      outcome.stalled = true;
      break;
    }
    const bool refusedAgain = saidReady;
    pollfd fds[] = {{refusedAgain ? -1 : fd, POLLOUT, 0},
                    {signalWakeFd(), POLLIN, 0},
                    {alongsideFd, POLLIN, 0}};
    const int waitMs = static_cast<int>(refusedAgain ? std::min<long>(left.count(), refusedAgainMs)
                                                     : left.count());
    if (::poll(fds, 3, waitMs) < 0 && errno != EINTR) {
      outcome.error = errno;
      break;
    }
    saidReady = !refusedAgain && fds[0].revents != 0;
    // Whoever waits for the signals looks at their flags again anyway.
    if (fds[1].revents != 0) drainSignalWakes();
    if (fds[2].revents != 0 && !alongside.read()) alongsideFd = -1;
  }
  return outcome;
}

std::string whyShort(const WriteOutcome& outcome, int patienceMs) {
  if (outcome.stopped) return "abandoned as the program ends";
  if (outcome.stalled) return "took no more of the job in " + waitText(patienceMs);
  return std::strerror(outcome.error != 0 ? outcome.error : EIO);
}

}  // namespace pc
