// Writes to an output that may stall or go away: bounded by the patience, failed (never killed)
// by a reader that leaves, and abandoned at once when a stop signal comes.
#include "pc/bounded_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "pc/stop_signals.h"
#include "scratch_directory.h"

namespace pc {
namespace {

using BoundedWrite = qb::testing::ScratchDirectory;
using Clock = std::chrono::steady_clock;

const std::vector<std::uint8_t> job(1 << 20, 'x');  // far more than a pipe holds

// The write end of a pipe whose reader is `reader`, non-blocking as printer outputs are.
int openPipe(int& reader) {
  EXPECT_EQ(::mkfifo("pipe", 0600), 0);
  reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  return ::open("pipe", O_WRONLY | O_NONBLOCK);
}

TEST_F(BoundedWrite, AReaderThatNeverDrainsIsGivenUpAfterThePatience) {
  int reader = -1;
  const int writer = openPipe(reader);
  ASSERT_GE(writer, 0);
  const WriteOutcome outcome = writeWithin(writer, job, 200);
  EXPECT_TRUE(outcome.stalled);
  EXPECT_GT(outcome.written, 0u);
  EXPECT_LT(outcome.written, job.size());
  EXPECT_EQ(whyShort(outcome, 200), "took no more of the job in 200 ms");
  ::close(writer);
  ::close(reader);
}

// SIGPIPE would end the program (status 141), losing the run's changes.
TEST_F(BoundedWrite, AReaderThatLeavesFailsTheWriteInsteadOfEndingTheProgram) {
  int reader = -1;
  const int writer = openPipe(reader);
  ASSERT_GE(writer, 0);
  ::close(reader);
  const WriteOutcome outcome = writeWithin(writer, job, outputPatienceMs);
  EXPECT_EQ(outcome.error, EPIPE);
  EXPECT_EQ(outcome.written, 0u);
  EXPECT_EQ(whyShort(outcome, outputPatienceMs), "Broken pipe");
  ::close(writer);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));  // taken back, not left to come later
}

TEST_F(BoundedWrite, AStopSignalAbandonsTheWriteAtOnce) {
  int reader = -1;
  const int writer = openPipe(reader);
  ASSERT_GE(writer, 0);
  const SaveUnderWay noWatchdog;  // the test ends in its own time
  catchStopSignals();
  std::thread terminate([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(::getpid(), SIGTERM);
  });
  const Clock::time_point start = Clock::now();
  const WriteOutcome outcome = writeWithin(writer, job, outputPatienceMs);
  const auto waited = Clock::now() - start;
  terminate.join();
  EXPECT_EQ(stopSignal(), SIGTERM);
  releaseStopSignals();
  EXPECT_EQ(stopSignal(), 0);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(whyShort(outcome, outputPatienceMs), "abandoned as the program ends");
  EXPECT_LT(waited, std::chrono::seconds(30));  // not the minute of patience
  ::close(writer);
  ::close(reader);
}

}  // namespace
}  // namespace pc
