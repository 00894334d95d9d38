#include "pc/private/spooler_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "pc/child_process.h"
#include "pc/stop_signals.h"
#include "pc/utf8.h"

namespace pc {

namespace {

// How much of the command's error output is kept: its first line is all a message shows.
constexpr std::size_t keptErrorBytes = 256;
// Reads of the error output at one go, so that a command that never stops writing there
// cannot keep us reading.
constexpr int errorReadsAtOnce = 16;

// Whether ESC followed by `kind` (or the C1 control for both, U+0040 above `kind`) begins a
// control sequence or a string.
bool introduces(char kind) {
  return kind != 0 && std::string_view("[]PX^_").find(kind) != std::string_view::npos;
}

// The length of the escape sequence at the start of `text`, whose first `start` bytes (ESC and
// `kind`, or a C1 control) are read: a control sequence (kind '[') runs to its final byte, a
// string (OSC, DCS...) to its terminator, BEL or ESC \, any other escape (kind 0) to the byte
// after its intermediates.
std::size_t escapeLength(std::string_view text, std::size_t start, char kind) {
  std::size_t at = start;
  const auto within = [&](char low, char high) {
    return at < text.size() && text[at] >= low && text[at] <= high;
  };
  if (kind == '[') {
    while (within(0x20, 0x3F)) ++at;
    return within(0x40, 0x7E) ? at + 1 : at;
  }
  if (introduces(kind)) {
    for (; at < text.size(); ++at) {
      if (text[at] == '\a') return at + 1;
      if (text.substr(at, 2) == "\x1b\\") return at + 2;
    }
    return at;
  }
  while (within(0x20, 0x2F)) ++at;
  return within(0x30, 0x7E) ? at + 1 : at;
}

}  // namespace

std::string firstLineShown(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  std::string line;
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (c == '\t') {
      line += ' ';
    } else if (c == 0x1B) {
      const char kind = text.size() > 1 ? text[1] : '\0';
      length = introduces(kind) ? escapeLength(text, 2, kind) : escapeLength(text, 1, '\0');
    } else if (c >= 0x20 && c < 0x7F) {
      line += static_cast<char>(c);
    } else if (c >= 0x80) {
      // Characters pass whole; the C1 controls (with the sequences they begin) and broken
      // sequences do not.
      const Utf8Char decoded = decodeUtf8(text);
      if (decoded.length == 0) break;
      length = decoded.length;
      if (decoded.valid && decoded.code >= 0xA0) line += text.substr(0, length);
      const char kind = static_cast<char>(decoded.code - 0x40);
      if (decoded.valid && decoded.code < 0xA0 && introduces(kind))
        length = escapeLength(text, length, kind);
    }
    text.remove_prefix(length);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<std::string> commandWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
    const std::size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

SpoolerCommand::SpoolerCommand(const std::string& line, int patienceMs) : patienceMs_(patienceMs) {
  std::vector<std::string> words = commandWords(line);
  if (words.empty()) {
    problem_ = "no command to print with";
    return;
  }
  name_ = words[0];
  int input[2], errors[2];
  if (::pipe2(input, O_CLOEXEC) != 0) {
    problem_ = std::strerror(errno);
    return;
  }
  if (::pipe2(errors, O_CLOEXEC) != 0) errors[0] = errors[1] = -1;
  const int failed = startCommand(std::move(words), input[0], -1, errors[1], child_);
  ::close(input[0]);
  if (errors[1] >= 0) ::close(errors[1]);
  errors_ = errors[0];
  if (failed != 0) {
    ::close(input[1]);
    problem_ = "cannot run " + name_ + ": " + std::strerror(failed);
    return;
  }
  input_ = input[1];
  // Writes wait in poll, for as long as the command's patience allows.
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  if (errors_ >= 0) ::fcntl(errors_, F_SETFL, ::fcntl(errors_, F_GETFL) | O_NONBLOCK);
}

SpoolerCommand::~SpoolerCommand() {
  finish();
  if (errors_ >= 0) ::close(errors_);
}

// Takes what the command wrote on its standard error, keeping the start; false at its end.
bool SpoolerCommand::readErrors() {
  for (int i = 0; i < errorReadsAtOnce && errors_ >= 0; ++i) {
    char buffer[4096];
    const ssize_t n = ::read(errors_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    if (n <= 0) {
      ::close(errors_);
      errors_ = -1;
      return false;
    }
    const std::size_t room = keptErrorBytes - std::min(said_.size(), keptErrorBytes);
    said_.append(buffer, std::min(room, static_cast<std::size_t>(n)));
  }
  return errors_ >= 0;
}

WriteOutcome SpoolerCommand::write(std::span<const std::uint8_t> bytes) {
  if (input_ < 0) return {.error = EPIPE};
  const WriteOutcome outcome =
      writeWithin(input_, bytes, patienceMs_, {errors_, [this] { return readErrors(); }});
  if (outcome.stalled || outcome.stopped) givenUp_ = outcome;
  return outcome;
}

bool SpoolerCommand::finish() {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  if (child_ < 0) return problem_.empty();
  int status = 0;
  const bool atOnce = givenUp_.has_value() || stopSignal() != 0;
  const pid_t done = waitOrKill(child_, atOnce ? 0 : patienceMs_, status,
                                {errors_, [this] { return readErrors(); }});
  child_ = -1;
  readErrors();  // what it wrote just before it ended
  if (givenUp_) {
    const std::string why = whyShort(*givenUp_, patienceMs_);
    problem_ = givenUp_->stopped ? why : name_ + " " + why;
    return false;
  }
  if (done == 0) {
    problem_ = stopSignal() != 0 ? whyShort({.stopped = true}, patienceMs_)
                                 : name_ + " did not end in " + waitText(patienceMs_);
    return false;
  }
  if (done < 0) {
    problem_ = name_ + ": " + std::strerror(errno);
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  const std::string said = firstLineShown(said_);
  if (!said.empty()) {
    problem_ = said;
  } else if (WIFEXITED(status)) {
    problem_ = name_ + " exited with status " + std::to_string(WEXITSTATUS(status));
  } else {
    problem_ = name_ + " was ended by signal " + std::to_string(WTERMSIG(status));
  }
  return false;
}

}  // namespace pc
