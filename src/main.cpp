// quillbrook: a batch command, or an interactive run in the terminal, a window or headless.
#include <string>
#include <vector>

#include "private/command_run.h"
#include "private/interactive_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "help") return qb::showHelp(args);
  const std::size_t at = qb::commandWordAt(args);
  if (at < args.size() && args[at] == "serve") return qb::runServe(args, at);
  if (at < args.size()) return qb::runCommand(args, at);
  return qb::runWithOptions(args);
}
