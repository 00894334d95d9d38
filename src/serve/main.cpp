// quillbrook-serve: the predictions over HTTP, on a fixed pool of threads, until SIGTERM or
// SIGINT. `quillbrook serve` runs it.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "batch/named_choices.h"
#include "serve/endpoints.h"
#include "serve/http_server.h"
#include "serve/listen_socket.h"

namespace {

constexpr const char* usage =
    "Usage: quillbrook serve [--listen ADDR:PORT] [--edition E] [--profile FILE]\n"
    "                        [--idle-seconds N] [--head-seconds N]\n"
    "\n"
    "Serves the predictions over HTTP: a page at / for a phone or a desktop browser, and\n"
    "the batch commands' output at /events.json, /best.json, /best.ics (a calendar to\n"
    "subscribe to), /best.txt, /chart.png, /month.json, /month.png and /tides.json, with the\n"
    "commands' option names as query parameters (/best.ics?place=Montpelier). The first\n"
    "line on standard error gives the URL; then one line per request. SIGTERM or SIGINT\n"
    "(Ctrl-C) stops it.\n"
    "\n"
    "  --listen ADDR:PORT  where to listen (default 127.0.0.1:8080; 0.0.0.0:8080 serves\n"
    "                      the household network); a socket passed by the service\n"
    "                      manager (socket activation) is used instead when there is one\n"
    "  --edition E         the state of a query that names none: vt (the default), nh,\n"
    "                      ct or ri\n"
    "  --profile FILE      the profile whose special places a place's name finds (default:\n"
    "                      the one the interactive program would use)\n"
    "  --idle-seconds N    close a kept-alive connection idle this long (default 30)\n"
    "  --head-seconds N    drop a client that has not sent its request line and headers\n"
    "                      this long after it connected (default 10)\n"
    "  --help              show this help and exit\n";

// A number of seconds from 1 to 99999.
std::optional<unsigned> secondsOf(const std::string& value) {
  if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(value) == 0)
    return std::nullopt;
  return static_cast<unsigned>(std::stoi(value));
}

int badUsage(const std::string& message) {
  std::cerr << "quillbrook serve: " << message << "\nTry 'quillbrook serve --help'.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string listen = "127.0.0.1:8080", edition = "vt";
  qb::serve::Limits limits;
  std::vector<std::string> common;  // words every command gets
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::cout << usage;
      return 0;
    } else if (args[i] == "--listen") {
      if (i + 1 >= args.size()) return badUsage("--listen needs ADDR:PORT");
      listen = args[++i];
    } else if (args[i] == "--edition") {
      std::string error;
      if (i + 1 >= args.size()) return badUsage("--edition needs vt, nh, ct or ri");
      if (!qb::batch::parseEdition(args[++i], error)) return badUsage(error);
      edition = args[i];
    } else if (args[i] == "--profile") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return badUsage("--profile needs a file");
      if (access(args[++i].c_str(), R_OK) != 0)
        return badUsage("cannot read the profile '" + args[i] + "'");
      common = {"--profile", args[i]};
    } else if (args[i] == "--idle-seconds" || args[i] == "--head-seconds") {
      const std::optional<unsigned> seconds = i + 1 < args.size() ? secondsOf(args[i + 1]) : std::nullopt;
      if (!seconds) return badUsage(args[i] + " needs a number of seconds from 1");
      (args[i] == "--idle-seconds" ? limits.idleSeconds : limits.headSeconds) = *seconds;
      ++i;
    } else {
      return badUsage("unknown option '" + args[i] + "'");
    }
  }

  // The threads the server starts inherit the mask: the signals wait for this thread alone.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  const qb::serve::ListenSocket socket = qb::serve::openListenSocket(listen, error);
  if (socket.fd < 0) return badUsage(error);
  // The clock rule is read once, as the commands' own runs read it; the clock each request.
  const pc::TimeZoneSetting zone = qb::batch::processSettings().zone;
  const auto runCommand = [&zone](std::span<const std::string> words, std::time_t now,
                                  std::ostream& out, std::ostream& err) {
    return qb::batch::run(words, out, err, {zone, now});
  };
  qb::serve::Site site(runCommand, edition, common, [] { return std::time(nullptr); }, zone);
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
  qb::serve::HttpServer server(
      socket.fd, threads, [&](const qb::serve::HttpRequest& r) { return site.answer(r); },
      STDERR_FILENO, limits);
  if (!server.start(error)) {
    std::cerr << "quillbrook serve: " << error << "\n";
    return 1;
  }
  // One write, as the log lines are: the pool may be answering already.
  const std::string first = "quillbrook serve: " + socket.url + "\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, first.data(), first.size());
  int signal = 0;
  sigwait(&stopping, &signal);
  server.stop();
  return 0;
}
