#pragma once
// Writing to an output that may stall or go away: a printer device, a pipe, a print command's
// input. Such a write never waits without bound, a reader that leaves fails it (never ending
// the program with SIGPIPE), and it gives up at once when a stop signal came (stop_signals.h),
// so that the run can end as Quit does.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace pc {

// How long a printer output may take none of a job before the job is given up.
inline constexpr int outputPatienceMs = 60'000;

// "1 second", "60 seconds".
std::string waitText(int seconds);

// A descriptor read whenever it has something while a write or a wait goes on, so that it never
// fills up: a print command's error output, which would otherwise stall the command.
struct ReadAlongside {
  int fd = -1;
  std::function<bool()> read;  // takes what is there without waiting; false at its end
};

struct WriteOutcome {
  std::size_t written = 0;
  int error = 0;         // errno of the write that failed (EPIPE: the reader went away)
  bool stalled = false;  // the output took nothing for the whole patience
  bool stopped = false;  // a stop signal came
};

// Writes `bytes` to `fd` (non-blocking: one that blocks is written as it blocks), waiting for
// room at most `patienceMs` at a time.
WriteOutcome writeWithin(int fd, std::span<const std::uint8_t> bytes, int patienceMs,
                         const ReadAlongside& alongside = {});

// Why a write came out short, in a few words: the system's text for its error, "took no more
// of the job in 60 seconds", "abandoned as the program ends".
std::string whyShort(const WriteOutcome& outcome, int patienceMs);

// While one lives, a write to a pipe whose reader went away fails with EPIPE instead of ending
// the program with SIGPIPE: the signal is held for this thread, and taken back if it came.
class PipeSignalHeld {
 public:
  PipeSignalHeld();
  ~PipeSignalHeld();
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace pc
