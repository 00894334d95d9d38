#pragma once
// A print job handed to a command, the system's spooler as a rule ("lp -d office -o raw"): the
// command is started with the job's bytes on its standard input and waited for at the end.
//
// The command line is split at blanks as written (no quotes, no variables, no shell), and the
// first word is looked up in PATH. The command's standard output goes nowhere (a spooler's
// "request id is ..." would land on the screen); its standard error is kept, so that a failure
// can be told in its own words. A command that stops taking the job, or does not end, is given
// up after a bounded wait (and killed), so that printing never hangs the program.
#include <sys/types.h>

#include <string>
#include <vector>

namespace pc {

// The words of a command line split at blanks and tabs.
std::vector<std::string> commandWords(const std::string& line);

class SpoolerCommand {
 public:
  // Starts the command; see input() and problem(). `patienceMs` bounds each wait: for the
  // command to take more of the job, and for it to end.
  explicit SpoolerCommand(const std::string& line, int patienceMs = 60000);
  ~SpoolerCommand();  // finishes the job if finish() was not called
  SpoolerCommand(const SpoolerCommand&) = delete;
  SpoolerCommand& operator=(const SpoolerCommand&) = delete;

  // The write end of the command's standard input, or -1 when it did not start.
  int input() const { return input_; }
  // Writes all the bytes, as far as the command takes them; false when it stopped reading.
  bool write(const void* bytes, std::size_t size, std::size_t& written);
  // Ends the job: closes the command's input and waits for it to end (a command that stopped
  // taking the job is killed at once). False when it failed: problem() then says why.
  bool finish();
  // Why the command did not start, or how it failed ("lp: Error - no such printer", "lp exited
  // with status 1").
  const std::string& problem() const { return problem_; }

 private:
  pid_t child_ = -1;
  int input_ = -1;
  int errors_ = -1;  // an unnamed file holding the command's standard error
  int patienceMs_;
  bool stalled_ = false;  // the command took no more of the job in patienceMs_
  std::string name_;
  std::string problem_;
};

}  // namespace pc
