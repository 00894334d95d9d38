#pragma once
// The terminal frontend: shows the emulated PC in a terminal through ncurses and feeds the
// terminal's keys and mouse back to it.
#include <memory>
#include <string>

#include "pc/host.h"

namespace qb {

struct TerminalOptions {
  // Show no colours even when the terminal has them (NO_COLOR in the environment does too).
  bool forceMono = false;
  // How graphics modes are shown: detected (kitty, else sixel, else character cells) or forced.
  enum class Graphics { autoDetect, kitty, sixel, text } graphics = Graphics::autoDetect;
};

// Takes over the terminal on standard input and output; the host gives it back when destroyed,
// and on every other way the process ends. Returns nullptr and a one-line reason in `error` when
// there is no usable terminal (not a terminal, TERM unset or unknown, ...).
std::unique_ptr<pc::Host> createTerminalHost(const TerminalOptions& options, std::string& error);

// False when `host` is a terminal host that shows no colours (the terminal has none, or
// forceMono): the program then runs in the monochrome text mode 7. True for any other host.
bool terminalHasColors(const pc::Host& host);

}  // namespace qb
