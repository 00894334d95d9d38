// The stop signals end a run that never looks at them, some seconds later, through the
// watchdog, but never while a save is under way.
#include "pc/stop_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>

namespace pc {
namespace {

int lastWordsPipe = -1;
void lastWords() {
  const char byte = 'x';
  [[maybe_unused]] const ssize_t n = ::write(lastWordsPipe, &byte, 1);
}

// Starts a child that catches the stop signals, is sent SIGTERM and then stays busy for `busy`
// (inside a save when `saving`) without looking at them.
pid_t startStuckChild(std::chrono::milliseconds busy, bool saving) {
  const pid_t child = ::fork();
  if (child == 0) {
    catchStopSignals(lastWords);
    {
      std::optional<SaveUnderWay> save;
      if (saving) save.emplace();
      ::kill(::getpid(), SIGTERM);
      const auto end = std::chrono::steady_clock::now() + busy;
      while (std::chrono::steady_clock::now() < end) ::usleep(10'000);
    }
    ::_exit(0);
  }
  return child;
}

int exitStatus(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StopSignals, TheWatchdogEndsAStuckRunButNeverCutsASave) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  lastWordsPipe = ends[1];
  const pid_t stuck = startStuckChild(std::chrono::seconds(30), false);
  // A save that lasts beyond the watchdog's 3 seconds is finished, and the run ends itself.
  const pid_t saving = startStuckChild(std::chrono::milliseconds(3500), true);
  EXPECT_EQ(exitStatus(stuck), 128 + SIGTERM);
  EXPECT_EQ(exitStatus(saving), 0);
  ::close(ends[1]);
  char said[2] = {};
  EXPECT_EQ(::read(ends[0], said, 2), 1) << "the stuck run's last words, and only those";
  ::close(ends[0]);
}

}  // namespace
}  // namespace pc
