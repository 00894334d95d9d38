#pragma once
// The one reading of a command line's options, for every command and for the interactive run.
// An option is "--name value", "--name=value" or, without a value, "--name"; "--help" and "-h"
// ask for the usage. A command lists its options, each with what taking it does, and reads its
// words with readOptions.
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qb::batch {

struct Option {
  std::string_view name;  // "--place"
  // What "--place" alone says when its value is missing ("--place needs a place name"); empty
  // for an option that takes no value.
  std::string needs;
  // Takes the value ("" for an option without one): "" when taken, else why not, in one line.
  std::function<std::string(const std::string& value)> take;
};

// A command's options: the groups it shares with other commands, then its own.
using Options = std::vector<Option>;
void append(Options& options, Options more);

enum class Reading { done, help, bad };

// Takes each word of args in turn: help as soon as it meets --help or -h, bad (error says why,
// without the command's name) at the first word that is no option of the list or whose value
// is missing or refused, done when every word was taken.
Reading readOptions(std::span<const std::string> args, const Options& options, std::string& error);

// A command's usage: its parts in turn, then the line of --help.
void showUsage(std::ostream& out, std::span<const std::string_view> parts);

}  // namespace qb::batch
