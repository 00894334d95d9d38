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
#include "batch/option_reader.h"
#include "serve/endpoints.h"
#include "serve/http_server.h"
#include "serve/listen_socket.h"

namespace {

constexpr const char* usage =
    "Usage: quillbrook serve [--listen ADDR:PORT] [--edition E] [--profile FILE]\n"
    "                        [--idle-seconds N] [--head-seconds N]\n"
    "\n"
    "Serves the predictions over HTTP: a page at / for a phone or a desktop browser,\n"
    "and the batch commands' output at /events.json, /best.json, /best.ics (a\n"
    "calendar to subscribe to), /best.txt, /chart.png, /month.json, /month.png and\n"
    "/tides.json, with the commands' option names as query parameters\n"
    "(/best.ics?place=Montpelier). The first line on standard error gives the URL;\n"
    "then one line per request. SIGTERM or SIGINT (Ctrl-C) stops it.\n"
    "\n"
    "  --listen ADDR:PORT  where to listen (default 127.0.0.1:8080; 0.0.0.0:8080\n"
    "                      serves the household network); a socket passed by the\n"
    "                      service manager (socket activation) is used instead\n"
    "                      when there is one\n"
    "  --edition E         the state of a query that names none: vt (the default),\n"
    "                      nh, ct or ri\n"
    "  --profile FILE      the profile whose special places a place's name finds\n"
    "                      (default: the one the interactive program would use)\n"
    "  --idle-seconds N    close a kept-alive connection idle this long (default 30)\n"
    "  --head-seconds N    drop a client that has not sent its request line and\n"
    "                      headers this long after it connected (default 10)\n"
    "  --help              show this help and exit\n";

// A number of seconds from 1 to 99999.
std::optional<unsigned> secondsOf(const std::string& value) {
  if (value.empty() || value.size() > 5 ||
      value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) == 0)
    return std::nullopt;
  return static_cast<unsigned>(std::stoi(value));
}

int badUsage(const std::string& message) {
  std::cerr << "quillbrook serve: " << message << "\nTry 'quillbrook serve --help'.\n";
  return 2;
}

struct ServeOptions {
  std::string listen = "127.0.0.1:8080", edition = "vt";
  qb::serve::Limits limits;
  std::vector<std::string> common;  // words every command gets
};

// Reads the server's options into them. Returns the exit status when the run ends there
// (--help, a bad option), nothing when it goes on.
std::optional<int> readServeOptions(const std::vector<std::string>& args, ServeOptions& serve) {
  std::string& listen = serve.listen;
  std::string& edition = serve.edition;
  std::vector<std::string>& common = serve.common;
  const auto seconds = [](unsigned& limit, const char* needs) {
    return [&limit, needs](const std::string& value) {
      const std::optional<unsigned> given = secondsOf(value);
      if (given) limit = *given;
      return given ? std::string() : std::string(needs);
    };
  };
  // Read as every command reads its options: "--listen ADDR:PORT" or "--listen=ADDR:PORT".
  const qb::batch::Options options = {
      {"--listen", "--listen needs ADDR:PORT",
       [&listen](const std::string& value) {
         listen = value;
         return std::string();
       }},
      {"--edition", "--edition needs vt, nh, ct or ri",
       [&edition](const std::string& value) {
         std::string error;
         if (qb::batch::parseEdition(value, error)) edition = value;
         return error;
       }},
      {"--profile", "--profile needs a file",
       [&common](const std::string& value) {
         if (value.empty()) return std::string("--profile needs a file");
         if (access(value.c_str(), R_OK) != 0) return "cannot read the profile '" + value + "'";
         common = {"--profile", value};
         return std::string();
       }},
      {"--idle-seconds", "--idle-seconds needs a number of seconds from 1",
       seconds(serve.limits.idleSeconds, "--idle-seconds needs a number of seconds from 1")},
      {"--head-seconds", "--head-seconds needs a number of seconds from 1",
       seconds(serve.limits.headSeconds, "--head-seconds needs a number of seconds from 1")},
  };
  std::string problem;
  switch (qb::batch::readOptions(args, options, problem)) {
    case qb::batch::Reading::help:
      std::cout << usage;
      return 0;
    case qb::batch::Reading::bad:
      return badUsage(problem);
    case qb::batch::Reading::done:
      break;
  }
  return std::nullopt;
}

// Listens and answers until SIGTERM or SIGINT.
int serve(const ServeOptions& options) {
  // The threads the server starts inherit the mask: the signals wait for this thread alone.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  const qb::serve::ListenSocket socket = qb::serve::openListenSocket(options.listen, error);
  if (socket.fd < 0) return badUsage(error);
  // The clock rule and the files' time are read once, as the commands' own runs read them; the
  // clock each request.
  const qb::batch::RunSettings process = qb::batch::processSettings();
  const auto runCommand = [&process](std::span<const std::string> words, std::time_t now,
                                     std::ostream& out, std::ostream& err) {
    return qb::batch::run(words, out, err, {process.zone, now, process.fileTime});
  };
  qb::serve::Site site(
      runCommand, options.edition, options.common, [] { return std::time(nullptr); }, process.zone);
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
  qb::serve::HttpServer server(
      socket.fd, threads, [&](const qb::serve::HttpRequest& r) { return site.answer(r); },
      STDERR_FILENO, options.limits);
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

}  // namespace

int main(int argc, char** argv) {
  ServeOptions options;
  if (const std::optional<int> status = readServeOptions({argv + 1, argv + argc}, options))
    return *status;
  return serve(options);
}
