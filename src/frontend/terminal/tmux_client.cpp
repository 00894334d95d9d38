#include "frontend/terminal/private/tmux_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "pc/child_process.h"

namespace qb::terminal {

namespace {

// Whether `version` ("0.28.1") is at least major.minor.
bool atLeast(std::string_view version, int major, int minor) {
  const char* end = version.data() + version.size();
  int m = 0, n = 0;
  auto [p, e] = std::from_chars(version.data(), end, m);
  if (e != std::errc() || m != major) return e == std::errc() && m > major;
  if (p == end || *p != '.') return false;
  auto [q, f] = std::from_chars(p + 1, end, n);
  return f == std::errc() && n >= minor;
}

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::optional<TmuxClient> parseTmuxClient(std::string_view answer) {
  if (answer.ends_with('\n')) answer.remove_suffix(1);
  const std::size_t first = answer.find('\t');
  const std::size_t second = answer.find('\t', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  // A flag reads 1 or 0 in a format; newer tmux has off, on and all (0, 1, 2).
  const std::string_view passthrough = answer.substr(0, first);
  TmuxClient client;
  client.passthrough =
      passthrough == "1" || passthrough == "2" || passthrough == "on" || passthrough == "all";
  client.termName = answer.substr(first + 1, second - first - 1);
  client.termType = answer.substr(second + 1);
  return client;
}

bool showsKittyThroughTmux(const TmuxClient& client) {
  if (!client.passthrough) return false;
  // What the terminal says of itself outweighs the TERM it was given; placeholder cells came
  // to kitty with 0.28.
  const std::string_view type = client.termType;
  if (type.starts_with("kitty(")) return atLeast(type.substr(6), 0, 28);
  if (!type.empty()) return type.starts_with("ghostty");
  return client.termName == "xterm-kitty" || client.termName == "xterm-ghostty";
}

std::optional<TmuxClient> askTmux(int timeoutMs) {
  if (std::getenv("TMUX") == nullptr) return std::nullopt;
  std::vector<std::string> words = {"tmux", "display-message", "-p"};
  if (const char* pane = std::getenv("TMUX_PANE"); pane != nullptr && *pane != '\0')
    words.insert(words.end(), {"-t", pane});
  words.emplace_back(tmuxClientFormat);
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  pid_t child = -1;
  const int failed = pc::startCommand(std::move(words), -1, pipeEnds[1], -1, child);
  ::close(pipeEnds[1]);
  if (failed != 0) {
    ::close(pipeEnds[0]);
    return std::nullopt;
  }
  std::string answer;
  const long long deadline = nowMs() + timeoutMs;
  bool ended = false;  // the output ended: tmux wrote all it will
  for (long long left = timeoutMs; !ended && left > 0 && answer.size() < 4096;
       left = deadline - nowMs()) {
    pollfd fd{pipeEnds[0], POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[512];
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n > 0) answer.append(buffer, static_cast<std::size_t>(n));
    ended = n == 0;
  }
  ::close(pipeEnds[0]);
  // Too slow: no answer is taken as no pictures.
  int status = 0;
  const long long left = ended ? deadline - nowMs() : 0;
  if (pc::waitOrKill(child, static_cast<int>(left), status) != child || !ended) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return parseTmuxClient(answer);
}

}  // namespace qb::terminal
