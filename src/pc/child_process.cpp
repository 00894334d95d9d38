#include "pc/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "pc/stop_signals.h"

extern char** environ;

namespace pc {

int startCommand(std::vector<std::string> words, int in, int out, int err, pid_t& child) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int ends[] = {in, out, err};
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (ends[fd] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, ends[fd], fd);
    } else {
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                       fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTERM}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A group of its own, so that what it starts in turn ends with it when it is killed.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int failed = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) child = -1;
  return failed;
}

pid_t waitOrKill(pid_t child, int ms, int& status, const ReadAlongside& alongside) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  int alongsideFd = alongside.fd;
  // Short ticks first, for a command that ends at once; then gentler ones.
  int tickMs = 1;
  pid_t done = 0;
  while ((done = ::waitpid(child, &status, WNOHANG)) == 0) {
    if (Clock::now() >= deadline || stopSignal() != 0) {
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      return 0;
    }
    pollfd fds[] = {{signalWakeFd(), POLLIN, 0}, {alongsideFd, POLLIN, 0}};
    if (::poll(fds, 2, tickMs) > 0) {
      if (fds[0].revents != 0) drainSignalWakes();
      if (fds[1].revents != 0 && !alongside.read()) alongsideFd = -1;
    }
    tickMs = std::min(tickMs * 2, 10);
  }
  return done;
}

}  // namespace pc
