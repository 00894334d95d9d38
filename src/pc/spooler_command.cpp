#include "pc/spooler_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "pc/child_process.h"

namespace pc {

namespace {

// The first line the command wrote to its standard error, without its line end.
std::string firstLine(int fd) {
  char text[256];
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string line(text, static_cast<std::size_t>(n));
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// A wait as a message tells it: "60 seconds", "1 second", "200 ms".
std::string waitText(int ms) {
  if (ms % 1000 != 0) return std::to_string(ms) + " ms";
  const int seconds = ms / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

std::vector<std::string> commandWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
    const std::size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

SpoolerCommand::SpoolerCommand(const std::string& line, int patienceMs)
    : patienceMs_(patienceMs) {
  std::vector<std::string> words = commandWords(line);
  if (words.empty()) {
    problem_ = "no command to print with";
    return;
  }
  name_ = words[0];
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    problem_ = std::strerror(errno);
    return;
  }
  errors_ = ::open(P_tmpdir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  const int failed = startCommand(std::move(words), pipeEnds[0], -1, errors_, child_);
  ::close(pipeEnds[0]);
  if (failed != 0) {
    ::close(pipeEnds[1]);
    problem_ = "cannot run " + name_ + ": " + std::strerror(failed);
    return;
  }
  input_ = pipeEnds[1];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);  // writes wait in poll
}

SpoolerCommand::~SpoolerCommand() {
  finish();
  if (errors_ >= 0) ::close(errors_);
}

bool SpoolerCommand::write(const void* bytes, std::size_t size, std::size_t& written) {
  // A command that stops reading must not end this program with SIGPIPE: the signal is held
  // while writing, and one that came is taken back before it is let through.
  sigset_t pipeSignal, before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  written = 0;
  bool ok = input_ >= 0;
  while (ok && written < size) {
    const ssize_t n = ::write(input_, static_cast<const char*>(bytes) + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd ready{input_, POLLOUT, 0};
      const int polled = ::poll(&ready, 1, patienceMs_);
      if (polled < 0 && errno == EINTR) continue;
      stalled_ = polled == 0;
      ok = polled > 0;
      continue;
    }
    ok = n > 0;
    if (ok) written += static_cast<std::size_t>(n);
  }
  const timespec now{0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return ok;
}

bool SpoolerCommand::finish() {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  if (child_ < 0) return problem_.empty();
  int status = 0;
  const pid_t done = waitOrKill(child_, stalled_ ? 0 : patienceMs_, status);
  child_ = -1;
  if (done == 0) {
    problem_ = name_ + (stalled_ ? " took no more of the job in " : " did not end in ") +
               waitText(patienceMs_);
    return false;
  }
  if (done < 0) {
    problem_ = name_ + ": " + std::strerror(errno);
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  const std::string said = errors_ >= 0 ? firstLine(errors_) : std::string();
  if (!said.empty()) {
    problem_ = said;
  } else if (WIFEXITED(status)) {
    problem_ = name_ + " exited with status " + std::to_string(WEXITSTATUS(status));
  } else {
    problem_ = name_ + " was ended by signal " + std::to_string(WTERMSIG(status));
  }
  return false;
}

}  // namespace pc
