#include "private/command_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#include "batch/batch.h"
#include "pc/descriptor_output.h"
#include "pc/stop_signals.h"
#include "private/run_options.h"

namespace qb {

int outputWritten(int status, int lastError) {
  errno = 0;
  std::cout.flush();
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout) return status;
  if (status != 0) return status;
  const int why = lastError != 0 ? lastError : errno;
  std::cerr << "quillbrook: cannot write standard output"
            << (why != 0 ? std::string(": ") + std::strerror(why) : std::string()) << "\n";
  return 1;
}

namespace {

// A command's standard output, through a buffer that remembers why a write failed while the
// command ran (its output may fill many buffers before the end). A terminal keeps the stream's
// own, which shows each line as it comes.
int runWithOutput(const std::vector<std::string>& command) {
  if (::isatty(STDOUT_FILENO)) return outputWritten(batch::run(command, std::cout, std::cerr));
  pc::DescriptorOutput output(STDOUT_FILENO);
  std::streambuf* const before = std::cout.rdbuf(&output);
  const int status = batch::run(command, std::cout, std::cerr);
  std::cout.flush();
  const int written = outputWritten(status, output.error());
  std::cout.rdbuf(before);
  return written;
}

// The options of an interactive run that a user may write before a command.
constexpr std::string_view flagOptions[] = {"--window", "--headless", "--mono"};
constexpr std::string_view valueOptions[] = {"--edition", "--keys",    "--profile",  "--snap-dir",
                                             "--clock",   "--adapter", "--graphics", "--year"};

}  // namespace

std::size_t commandWordAt(const std::vector<std::string>& args) {
  std::size_t i = 0;
  while (i < args.size() && !batch::isCommand(args[i]) && args[i] != "serve") {
    const std::string_view word = args[i];
    const std::string_view name = word.substr(0, word.find('='));
    if (std::ranges::find(flagOptions, word) != std::end(flagOptions))
      i += 1;
    else if (std::ranges::find(valueOptions, name) != std::end(valueOptions))
      i += name.size() < word.size() ? 1 : 2;
    else
      return args.size();
  }
  return std::min(i, args.size());
}

int runBeside(const char* name, const std::vector<std::string>& args, const char* missing) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    std::cerr << "quillbrook: cannot find " << name << ": " << std::strerror(errno) << "\n";
    return 2;
  }
  std::string path(self, static_cast<std::size_t>(n));
  path = path.substr(0, path.rfind('/') + 1) + name;
  std::vector<char*> argv{path.data()};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  if (errno == ENOENT) {
    std::cerr << "quillbrook: " << missing << "\n";
  } else {
    std::cerr << "quillbrook: cannot start " << path << ": " << std::strerror(errno) << "\n";
  }
  return 2;
}

int showHelp(const std::vector<std::string>& args) {
  if (args.size() == 1 || (args.size() == 2 && (args[1] == "--help" || args[1] == "help"))) {
    std::cout << usage;
    return outputWritten(0);
  }
  if (args.size() == 2 && args[1] == "serve")
    return runBeside("quillbrook-serve", {"--help"}, noWebServer);
  if (args.size() > 2 || !batch::isCommand(args[1]))
    return badUsage("help takes one command: " + batch::commandNames({"serve"}));
  const std::vector<std::string> command{args[1], "--help"};
  return runWithOutput(command);
}

int runCommand(const std::vector<std::string>& args, std::size_t at) {
  std::vector<std::string> command{args[at]};
  command.insert(command.end(), args.begin(), args.begin() + static_cast<std::ptrdiff_t>(at));
  command.insert(command.end(), args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
  // A print job (of print, or of month --printer) may wait on its port (a spooler that
  // stalls): a hang-up or termination abandons it at once and ends its print command, and then
  // ends the program as the signal would have.
  const bool printing = command[0] == "print" || command[0] == "month";
  if (printing) pc::catchStopSignals();
  const int status = runWithOutput(command);
  if (printing) {
    const int signal = pc::stopSignal();
    pc::releaseStopSignals();
    if (signal != 0) ::raise(signal);
  }
  return status;
}

int runServe(const std::vector<std::string>& args, std::size_t at) {
  std::vector<std::string> words(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(at));
  words.insert(words.end(), args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
  return runBeside("quillbrook-serve", words, noWebServer);
}

}  // namespace qb
