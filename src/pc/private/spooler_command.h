#pragma once
// A print job handed to a command, the system's spooler as a rule ("lp -d office -o raw"): the
// command is started with the job's bytes on its standard input and waited for at the end.
//
// The command line is split at blanks as written (no quotes, no variables, no shell), and the
// first word is looked up in PATH. The command's standard output goes nowhere (a spooler's
// "request id is ..." would land on the screen); the start of its standard error is kept, so
// that a failure can be told in its own words, and the rest read and dropped. A command that
// stops taking the job, or does not end, is given up after a bounded wait (and killed), so that
// printing never hangs the program; so is one still going when a stop signal comes.
#include <sys/types.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/bounded_write.h"

namespace pc {

// The words of a command line split at blanks and tabs.
std::vector<std::string> commandWords(const std::string& line);

class SpoolerCommand {
 public:
  // Starts the command; see input() and problem(). `patienceMs` bounds each wait: for the
  // command to take more of the job, and for it to end.
  explicit SpoolerCommand(const std::string& line, int patienceMs = outputPatienceMs);
  ~SpoolerCommand();  // finishes the job if finish() was not called
  SpoolerCommand(const SpoolerCommand&) = delete;
  SpoolerCommand& operator=(const SpoolerCommand&) = delete;

  // The write end of the command's standard input, or -1 when it did not start.
  int input() const { return input_; }
  // Writes all the bytes, as far as the command takes them within its patience.
  WriteOutcome write(std::span<const std::uint8_t> bytes);
  // Ends the job: closes the command's input and waits for it to end (a command that stopped
  // taking the job is killed at once). False when it failed: problem() then says why.
  bool finish();
  // Why the command did not start, or how it failed ("lp: Error - no such printer", "lp exited
  // with status 1"): the first line of its error output, without control characters.
  const std::string& problem() const { return problem_; }

 private:
  bool readErrors();

  pid_t child_ = -1;
  int input_ = -1;
  int errors_ = -1;   // the read end of the command's standard error
  std::string said_;  // the start of what it wrote there
  int patienceMs_;
  // The write that stalled or was abandoned: the command is then ended at once.
  std::optional<WriteOutcome> givenUp_;
  std::string name_;
  std::string problem_;
};

// The first line of `text` as a message may show it: without its line end, and without control
// characters (escape sequences of a command's output must not reach the terminal).
std::string firstLineShown(std::string_view text);

}  // namespace pc
