// quillbrook: options, the choice of a frontend or a batch command, and the run.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "batch/dates.h"
#include "batch/named_choices.h"
#include "batch/option_reader.h"
#include "frontend/headless/headless_host.h"
#include "frontend/headless/key_script.h"
#include "frontend/terminal/terminal_host.h"
#include "pc/descriptor_output.h"
#include "pc/machine.h"
#include "pc/stop_signals.h"
#include "places/profile_location.h"
#include "shell/profile.h"
#include "shell/program.h"
#ifdef QB_HAVE_WINDOW
#include "frontend/window/window_host.h"
#endif

namespace {

constexpr const char* usage =
    "Usage: quillbrook [OPTIONS]                   interactive, in the terminal\n"
    "       quillbrook --window [OPTIONS]          interactive, in a window\n"
    "       quillbrook --headless --keys FILE [--snap-dir DIR] [OPTIONS]\n"
    "       quillbrook events --place NAME | --at LAT,LON[,ZONE]\n"
    "                         --date D | --from D --to D [--year YYYY] [--edition E]\n"
    "                         [--json | [--header] [--times hours|hm]]\n"
    "       quillbrook best   (the place and date options of events)\n"
    "                         [--top N] [--min-stars N]\n"
    "                         [--json | --ics [--alarm MINUTES] |\n"
    "                          [--days] [--header] [--times hm|hours]]\n"
    "       quillbrook month  --place NAME | --at LAT,LON[,ZONE] [--month M]\n"
    "                         [--year YYYY] [--edition E] [--json | --png FILE|- |\n"
    "                          --printer N (--out FILE|- | --port PORT)]\n"
    "       quillbrook chart  --place NAME | --at LAT,LON[,ZONE] --date D\n"
    "                         [--year YYYY] [--edition E] [--adapter A]\n"
    "                         [--hide-legend] [--best] --png FILE|-\n"
    "       quillbrook print  --place NAME | --at LAT,LON[,ZONE] --date D\n"
    "                         [--year YYYY] [--edition E] [--adapter A] [--best]\n"
    "                         --printer N (--out FILE|- | --port PORT)\n"
    "       quillbrook printers\n"
    "       quillbrook places [--edition E] [--profile FILE]\n"
    "       quillbrook tides  (the place and date options of events)\n"
    "                         [--station ID] [--units ft|m]\n"
    "                         [--json | [--header] [--times hours|hm]]\n"
    "       quillbrook serve  [--listen ADDR:PORT] [--edition E] [--profile FILE]\n"
    "                         [--idle-seconds N] [--head-seconds N]\n"
    "       quillbrook help [COMMAND]\n"
    "\n"
    "Predicts the hours at which fish and game are most active at a place of\n"
    "Vermont, New Hampshire, Connecticut or Rhode Island (an edition for each).\n"
    "A date D is MM-DD, YYYY-MM-DD or today; 'quillbrook COMMAND --help' (or\n"
    "'quillbrook help COMMAND') shows the options of a command. An option's value\n"
    "may follow it as the next word or after '=' (--edition=nh).\n"
    "\n"
    "Options:\n"
    "  --window                 the interactive program in a window of its own\n"
    "  --headless               the interactive program following a key script\n"
    "                           (--keys), without a screen, for tests and demos\n"
    "  --edition vt|nh|ct|ri    the state: Vermont (the default), New Hampshire,\n"
    "                           Connecticut or Rhode Island (NH as well as nh)\n"
    "  --year YYYY              the year of the predictions, 1990 to 2100\n"
    "                           (default: this year)\n"
    "  --adapter vga|ega|cga    the graphics adapter of the chart (default vga)\n"
    "  --mono                   a monochrome screen (as NO_COLOR does in a terminal)\n"
    "  --graphics kitty|sixel|text\n"
    "                           how the terminal shows the chart (default: detected)\n"
    "  --profile FILE           the profile that keeps your choices (default:\n"
    "                           userpro.fil for Vermont, userpro-nh.fil,\n"
    "                           userpro-ct.fil or userpro-ri.fil in the current\n"
    "                           directory when it is there, else in\n"
    "                           $XDG_CONFIG_HOME/quillbrook or ~/.config/quillbrook)\n"
    "  --keys FILE              the key script of a headless run\n"
    "  --snap-dir DIR           the folder of a headless run's snapshots (default .)\n"
    "  --clock SECONDS          start the clock at this time, seconds since 1970\n"
    "                           (default: now)\n"
    "  --help                   show this help and exit\n"
    "  --version                show the version and licence and exit\n";

struct RunOptions {
  enum class Frontend { terminal, window, headless } frontend = Frontend::terminal;
  std::string keysFile;
  std::string snapDir = ".";
  bool clockGiven = false;
  std::int64_t clock = 0;
  std::optional<int> year;
  const qb::Edition* edition = &qb::editions().front();
  std::string profile;  // --profile, else the edition's own
  pc::MachineConfig machine{.timeZone = pc::parseTimeZone(std::getenv("TZ"))};  // read once
  qb::TerminalOptions terminal;
};

// What a command writes on standard output is its result: output that did not all get written
// (a full disk, a closed descriptor) fails the command, so that a script never takes a cut-off
// file for a whole one. A command that failed already has said why. `lastError` is why a write
// failed earlier, when one did.
int outputWritten(int status, int lastError = 0) {
  errno = 0;
  std::cout.flush();
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout) return status;
  if (status != 0) return status;
  const int why = lastError != 0 ? lastError : errno;
  std::cerr << "quillbrook: cannot write standard output"
            << (why != 0 ? std::string(": ") + std::strerror(why) : std::string()) << "\n";
  return 1;
}

// A command's standard output, through a buffer that remembers why a write failed while the
// command ran (its output may fill many buffers before the end). A terminal keeps the stream's
// own, which shows each line as it comes.
int runWithOutput(const std::vector<std::string>& command) {
  if (::isatty(STDOUT_FILENO)) return outputWritten(qb::batch::run(command, std::cout, std::cerr));
  pc::DescriptorOutput output(STDOUT_FILENO);
  std::streambuf* const before = std::cout.rdbuf(&output);
  const int status = qb::batch::run(command, std::cout, std::cerr);
  std::cout.flush();
  const int written = outputWritten(status, output.error());
  std::cout.rdbuf(before);
  return written;
}

// The options of an interactive run that a user may write before a command.
constexpr std::string_view flagOptions[] = {"--window", "--headless", "--mono"};
constexpr std::string_view valueOptions[] = {"--edition", "--keys",    "--profile",  "--snap-dir",
                                             "--clock",   "--adapter", "--graphics", "--year"};

// Where the command word is (a batch command or serve), past the common options written first
// ("quillbrook --edition nh events ..."); args.size() when there is none.
std::size_t commandWordAt(const std::vector<std::string>& args) {
  std::size_t i = 0;
  while (i < args.size() && !qb::batch::isCommand(args[i]) && args[i] != "serve") {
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

int badUsage(const std::string& message) {
  std::cerr << "quillbrook: " << message << "\nTry 'quillbrook --help'.\n";
  return 2;
}

int runHeadless(const RunOptions& options) {
  std::string error;
  const std::optional<std::string> text = qb::headless::readKeyScriptFile(options.keysFile, error);
  if (!text) {
    std::cerr << "quillbrook: " << error << "\n";
    return 2;
  }
  auto tokens = qb::headless::parseKeyScript(*text, error);
  if (!tokens) {
    std::cerr << "quillbrook: " << options.keysFile << ":" << error << "\n";
    return 2;
  }
  qb::headless::HeadlessHost host(std::move(*tokens), options.snapDir,
                                  options.clockGiven ? options.clock : std::time(nullptr));
  pc::installMachine(std::make_unique<pc::Machine>(host, options.machine));
  pc::catchStopSignals();  // SIGTERM or SIGHUP ends the run as the script's end does
  qb::ProgramResult result = qb::runProgram(*options.edition, *options.year);
  pc::releaseStopSignals();
  pc::installMachine(nullptr);
  if (!result.message.empty()) std::cout << result.message << "\n";
  if (!result.note.empty()) std::cerr << "quillbrook: " << result.note << "\n";
  if (!host.snapError().empty()) {
    std::cerr << "quillbrook: " << host.snapError() << "\n";
    return result.status ? result.status : 1;
  }
  return result.status;
}

// Runs the program `name`, built beside this one, with the words of args; returns only when it
// cannot (missing: what to say when this build has none).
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

int runInteractive(const RunOptions& options, [[maybe_unused]] const std::vector<std::string>& args) {
  std::string error;
  std::unique_ptr<pc::Host> host;
  pc::MachineConfig machine = options.machine;
  if (options.clockGiven) machine.clockOffsetSeconds = options.clock - std::time(nullptr);
  if (options.frontend == RunOptions::Frontend::window) {
#ifdef QB_HAVE_WINDOW
    host = qb::createWindowHost(error);
    if (!host) {
      std::cerr << "quillbrook: cannot open a window (" << error
                << "); run quillbrook without --window to use the terminal\n";
      return 2;
    }
#else
    // The window's libraries (SDL2, X11, sound) are linked only into quillbrook-window, so that
    // every other run starts without loading them.
    return runBeside("quillbrook-window", args,
                     "this build has no window frontend; run it without --window");
#endif
  } else {
    host = qb::createTerminalHost(options.terminal, error);
    if (!host) {
      std::cerr << "quillbrook: " << error << "\n";
      return 2;
    }
    if (!qb::terminalHasColors(*host)) machine.textMode = pc::videomode::mono80;
  }
  pc::installMachine(std::make_unique<pc::Machine>(*host, machine));
  qb::ProgramResult result = qb::runProgram(*options.edition, *options.year);
  pc::installMachine(nullptr);
  host.reset();  // the terminal is given back before anything is written to it
  if (!result.message.empty()) std::cout << result.message << "\n";
  if (!result.note.empty()) std::cerr << "quillbrook: " << result.note << "\n";
  return result.status;
}

// What taking an option without a value does.
qb::batch::Option flag(std::string_view name, std::function<void()> set) {
  return {name, "", [set = std::move(set)](const std::string&) {
            set();
            return std::string();
          }};
}

// Reads the options of an interactive run into options. Returns the exit status when the run
// ends there (--help, --version, a bad option), nothing when it goes on.
std::optional<int> readRunOptions(const std::vector<std::string>& args, RunOptions& options) {
  bool showVersion = false;
  const auto text = [](std::string& field, const char* needs) {
    return [&field, needs](const std::string& value) {
      field = value;
      return std::string(value.empty() && needs ? needs : "");
    };
  };
  const qb::batch::Options table = {
      flag("--version", [&] { showVersion = true; }),
      flag("--window", [&] { options.frontend = RunOptions::Frontend::window; }),
      flag("--headless", [&] { options.frontend = RunOptions::Frontend::headless; }),
      flag("--mono",
           [&] {
             options.machine.textMode = pc::videomode::mono80;
             options.terminal.forceMono = true;
           }),
      {"--edition", "--edition needs vt, nh, ct or ri",
       [&](const std::string& value) {
         std::string error;
         options.edition = qb::batch::parseEdition(value, error);
         return error;
       }},
      {"--keys", "--keys needs a file", text(options.keysFile, nullptr)},
      {"--profile", "--profile needs a file", text(options.profile, "--profile needs a file")},
      {"--snap-dir", "--snap-dir needs a directory", text(options.snapDir, nullptr)},
      {"--clock", "--clock needs seconds since 1970",
       [&](const std::string& value) {
         if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
             value.size() > 12)
           return std::string("--clock needs seconds since 1970");
         options.clock = std::stoll(value);
         options.clockGiven = true;
         return std::string();
       }},
      {"--adapter", "--adapter needs vga, ega or cga",
       [&](const std::string& value) {
         std::string error;
         if (const auto adapter = qb::batch::parseAdapter(value, error))
           options.machine.adapter = *adapter;
         return error;
       }},
      {"--graphics", "--graphics needs kitty, sixel or text",
       [&](const std::string& value) {
         using G = qb::TerminalOptions::Graphics;
         if (value == "kitty")
           options.terminal.graphics = G::kitty;
         else if (value == "sixel")
           options.terminal.graphics = G::sixel;
         else if (value == "text")
           options.terminal.graphics = G::text;
         else
           return "unknown graphics '" + value + "' (kitty, sixel or text)";
         return std::string();
       }},
      {"--year", "--year needs a year from 1990 to 2100",
       [&](const std::string& value) {
         std::string error;
         options.year = qb::batch::parseYear(value, error);
         return error;
       }},
  };
  if (!args.empty() && !args[0].starts_with('-'))
    return badUsage("unknown command '" + args[0] + "' (" + qb::batch::commandNames({"serve", "help"}) +
                    ")");
  std::string error;
  switch (qb::batch::readOptions(args, table, error)) {
    case qb::batch::Reading::help:
      std::cout << usage;
      return outputWritten(0);
    case qb::batch::Reading::bad:
      return badUsage(error);
    case qb::batch::Reading::done:
      break;
  }
  if (showVersion) {
    std::cout << "quillbrook " << QB_VERSION << " (" << options.edition->places.stateName
              << " edition, release 'H')\n"
              << "Free software under the MIT License; the parts it ships and their licences\n"
                 "are listed in its NOTICE file (/usr/share/doc/quillbrook/NOTICE).\n";
    return outputWritten(0);
  }
  return std::nullopt;
}

// Only quillbrook-serve, beside this program, links the HTTP library; `serve` runs it.
constexpr const char* noWebServer = "this build has no web server; build it with libmicrohttpd";

// "quillbrook help [COMMAND]": the usage of the program or of the command.
int showHelp(const std::vector<std::string>& args) {
  if (args.size() == 1 || (args.size() == 2 && (args[1] == "--help" || args[1] == "help"))) {
    std::cout << usage;
    return outputWritten(0);
  }
  if (args.size() == 2 && args[1] == "serve")
    return runBeside("quillbrook-serve", {"--help"}, noWebServer);
  if (args.size() > 2 || !qb::batch::isCommand(args[1]))
    return badUsage("help takes one command: " + qb::batch::commandNames({"serve"}));
  const std::vector<std::string> command{args[1], "--help"};
  return runWithOutput(command);
}

// A command, the words before its name (at) handed to it as if written right after the name:
// it takes them, or refuses them in its own words.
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

// An interactive run: headless, in the terminal or in a window, as the options say.
int runWithOptions(const std::vector<std::string>& args) {
  RunOptions options;
  if (const std::optional<int> status = readRunOptions(args, options)) return *status;
  qb::setProfilePath(options.profile.empty()
                         ? qb::defaultProfilePath(options.edition->profileFileName)
                         : options.profile);
  // An interactive run's year follows its clock (--clock, else now) unless --year says otherwise.
  options.year = options.year.value_or(
      qb::batch::calendarAt(options.clockGiven ? options.clock : std::time(nullptr),
                            options.machine.timeZone)
          .year);
  if (options.frontend == RunOptions::Frontend::headless) {
    if (options.keysFile.empty()) return badUsage("--headless needs --keys FILE");
    return runHeadless(options);
  }
  if (!options.keysFile.empty()) return badUsage("--keys is for --headless runs");
  return runInteractive(options, args);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "help") return showHelp(args);
  const std::size_t at = commandWordAt(args);
  if (at < args.size() && args[at] == "serve") {
    // The words before it go to the server as those after it do: it takes or refuses them.
    std::vector<std::string> words(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(at));
    words.insert(words.end(), args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    return runBeside("quillbrook-serve", words, noWebServer);
  }
  if (at < args.size()) return runCommand(args, at);
  return runWithOptions(args);
}
