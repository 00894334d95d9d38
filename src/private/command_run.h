// The batch commands run from the command line, and the programs built beside this one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qb {

// Only quillbrook-serve, beside this program, links the HTTP library; `serve` runs it.
inline constexpr const char* noWebServer =
    "this build has no web server; build it with libmicrohttpd";

// What a command writes on standard output is its result: output that did not all get written
// (a full disk, a closed descriptor) fails the command, so that a script never takes a cut-off
// file for a whole one. A command that failed already has said why. `lastError` is why a write
// failed earlier, when one did.
int outputWritten(int status, int lastError = 0);

// Where the command word is (a batch command or serve), past the common options written first
// ("quillbrook --edition nh events ..."); args.size() when there is none.
std::size_t commandWordAt(const std::vector<std::string>& args);

// Runs the program `name`, built beside this one, with the words of args; returns only when it
// cannot (missing: what to say when this build has none).
int runBeside(const char* name, const std::vector<std::string>& args, const char* missing);

// "quillbrook help [COMMAND]": the usage of the program or of the command.
int showHelp(const std::vector<std::string>& args);

// A command, the words before its name (at) handed to it as if written right after the name:
// it takes them, or refuses them in its own words.
int runCommand(const std::vector<std::string>& args, std::size_t at);

// The web server, args[at] being "serve": the words before it go to the server as those after
// it do, and it takes or refuses them.
int runServe(const std::vector<std::string>& args, std::size_t at);

}  // namespace qb
