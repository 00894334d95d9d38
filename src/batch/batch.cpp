#include "batch/batch.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <vector>

#include "batch/private/command.h"

namespace qb::batch {

namespace {

struct Command {
  std::string_view name;
  int (*run)(Args args, const Context& context);
};

constexpr Command commands[] = {
    {"events", runEvents}, {"best", runBest},         {"chart", runChart},   {"print", runPrint},
    {"month", runMonth},   {"printers", runPrinters}, {"places", runPlaces}, {"tides", runTides}};

const Command* findCommand(std::string_view word) {
  for (const Command& command : commands)
    if (word == command.name) return &command;
  return nullptr;
}

}  // namespace

namespace {

// SOURCE_DATE_EPOCH's seconds since 1970, when it holds them.
std::optional<std::int64_t> sourceDateEpoch() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return std::nullopt;
  char* end = nullptr;
  const long long t = std::strtoll(epoch, &end, 10);
  if (end == epoch || *end != '\0' || t < 0) return std::nullopt;
  return t;
}

}  // namespace

RunSettings processSettings() {
  return {pc::parseTimeZone(std::getenv("TZ")), std::time(nullptr), sourceDateEpoch()};
}

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
        const RunSettings& settings) {
  const Command* command = args.empty() ? nullptr : findCommand(args.front());
  if (!command) {
    err << "quillbrook: unknown command '" << (args.empty() ? "" : args.front()) << "' ("
        << commandNames() << ")\n";
    return 2;
  }
  const Context context{out,
                        err,
                        &out == &std::cout && ::isatty(STDOUT_FILENO),
                        settings.zone,
                        calendarAt(settings.now, settings.zone),
                        settings.fileTime.value_or(settings.now)};
  return command->run(args.subspan(1), context);
}

bool isCommand(std::string_view word) { return findCommand(word) != nullptr; }

std::string commandNames(std::initializer_list<std::string_view> more) {
  std::vector<std::string_view> all;
  for (const auto& command : commands) all.push_back(command.name);
  all.insert(all.end(), more.begin(), more.end());
  std::string names;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0) names += i + 1 < all.size() ? ", " : " or ";
    names += all[i];
  }
  return names;
}

int readCommandLine(const Context& context, std::string_view name, Args args,
                    const Options& options, const std::vector<std::string_view>& usage) {
  std::string error;
  switch (readOptions(args, options, error)) {
    case Reading::help:
      showUsage(context.out, usage);
      return -1;
    case Reading::bad:
      return commandError(context, name, error);
    case Reading::done:
      break;
  }
  return 0;
}

int commandError(const Context& context, std::string_view name, const std::string& message) {
  context.err << "quillbrook " << name << ": " << message << "\nTry 'quillbrook " << name
              << " --help'.\n";
  return 2;
}

}  // namespace qb::batch
