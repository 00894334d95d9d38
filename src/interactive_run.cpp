#include "private/interactive_run.h"

#include <ctime>
#include <iostream>
#include <memory>
#include <optional>

#include "batch/dates.h"
#include "frontend/headless/headless_host.h"
#include "frontend/headless/key_script.h"
#include "pc/stop_signals.h"
#include "places/profile_location.h"
#include "private/command_run.h"
#include "private/run_options.h"
#include "shell/profile.h"
#include "shell/program.h"
#ifdef QB_HAVE_WINDOW
#include "frontend/window/window_host.h"
#endif

namespace qb {

namespace {

int runHeadless(const RunOptions& options) {
  std::string error;
  const std::optional<std::string> text = headless::readKeyScriptFile(options.keysFile, error);
  if (!text) {
    std::cerr << "quillbrook: " << error << "\n";
    return 2;
  }
  auto tokens = headless::parseKeyScript(*text, error);
  if (!tokens) {
    std::cerr << "quillbrook: " << options.keysFile << ":" << error << "\n";
    return 2;
  }
  headless::HeadlessHost host(std::move(*tokens), options.snapDir,
                              options.clockGiven ? options.clock : std::time(nullptr));
  pc::installMachine(std::make_unique<pc::Machine>(host, options.machine));
  pc::catchStopSignals();  // SIGTERM or SIGHUP ends the run as the script's end does
  ProgramResult result = runProgram(*options.edition, *options.year);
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

int runInteractive(const RunOptions& options,
                   [[maybe_unused]] const std::vector<std::string>& args) {
  std::string error;
  std::unique_ptr<pc::Host> host;
  pc::MachineConfig machine = options.machine;
  if (options.clockGiven) machine.clockOffsetSeconds = options.clock - std::time(nullptr);
  if (options.frontend == RunOptions::Frontend::window) {
#ifdef QB_HAVE_WINDOW
    host = createWindowHost(error);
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
    host = createTerminalHost(options.terminal, error);
    if (!host) {
      std::cerr << "quillbrook: " << error << "\n";
      return 2;
    }
    if (!terminalHasColors(*host)) machine.textMode = pc::videomode::mono80;
  }
  pc::installMachine(std::make_unique<pc::Machine>(*host, machine));
  ProgramResult result = runProgram(*options.edition, *options.year);
  pc::installMachine(nullptr);
  host.reset();  // the terminal is given back before anything is written to it
  if (!result.message.empty()) std::cout << result.message << "\n";
  if (!result.note.empty()) std::cerr << "quillbrook: " << result.note << "\n";
  return result.status;
}

}  // namespace

int runWithOptions(const std::vector<std::string>& args) {
  RunOptions options;
  if (const std::optional<int> status = readRunOptions(args, options)) return *status;
  setProfilePath(options.profile.empty() ? defaultProfilePath(options.edition->profileFileName)
                                         : options.profile);
  // An interactive run's year follows its clock (--clock, else now) unless --year says otherwise.
  options.year = options.year.value_or(
      batch::calendarAt(options.clockGiven ? options.clock : std::time(nullptr),
                        options.machine.timeZone)
          .year);
  if (options.frontend == RunOptions::Frontend::headless) {
    if (options.keysFile.empty()) return badUsage("--headless needs --keys FILE");
    return runHeadless(options);
  }
  if (!options.keysFile.empty()) return badUsage("--keys is for --headless runs");
  return runInteractive(options, args);
}

}  // namespace qb
