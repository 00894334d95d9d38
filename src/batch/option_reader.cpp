#include "batch/option_reader.h"

#include <algorithm>

namespace qb::batch {

void append(Options& options, Options more) {
  options.insert(options.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
}

Reading readOptions(std::span<const std::string> args, const Options& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") return Reading::help;
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
    const std::string_view name = equals == std::string::npos
                                      ? std::string_view(word)
                                      : std::string_view(word).substr(0, equals);
    const auto option =
        std::ranges::find_if(options, [&](const Option& o) { return o.name == name; });
    if (option == options.end()) {
      error = "unknown option '" + word + "'";
      return Reading::bad;
    }
    std::string value;
    if (option->needs.empty()) {
      if (equals != std::string::npos) {
        error = std::string(name) + " takes no value";
        return Reading::bad;
      }
    } else if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = option->needs;
      return Reading::bad;
    }
    error = option->take(value);
    if (!error.empty()) return Reading::bad;
  }
  return Reading::done;
}

void showUsage(std::ostream& out, std::span<const std::string_view> parts) {
  for (std::string_view part : parts) out << part;
  out << "  --help              show this help and exit\n";
}

}  // namespace qb::batch
