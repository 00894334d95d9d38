#pragma once
// Turns the bytes a terminal sends into PC keys, Ctrl-Break and mouse reports. Pure: the caller
// reads the terminal and decides, by the time that passed, when a lone ESC is the Esc key.
//
// Understood: xterm / VT220 / rxvt / Linux console cursor and function keys (CSI and SS3 forms,
// with xterm modifiers), ESC + letter as Alt-letter, UTF-8 text mapped back to code page 437,
// SGR (1006) and legacy X10 mouse reports. Replies to our own queries (device attributes,
// window reports, APC / DCS / OSC strings) are swallowed. Anything else is dropped.
#include <string>
#include <string_view>
#include <vector>

#include "pc/mouse.h"  // for pc::MouseButton

namespace qb::terminal {

struct InputEvent {
  enum class Kind { character, extended, ctrlBreak, mouse };
  enum class MouseAction { move, press, release };

  Kind kind = Kind::character;
  int code = 0;  // a CP437 character, or the scan code of an extended key
  // Mouse reports: the terminal cell (0-based) and what happened there.
  int col = 0;
  int row = 0;
  MouseAction action = MouseAction::move;
  pc::MouseButton button = pc::MouseButton::left;

  bool operator==(const InputEvent&) const = default;
};

class InputDecoder {
 public:
  // Decodes `bytes`, appending complete events to `out`; an incomplete tail is kept.
  void feed(std::string_view bytes, std::vector<InputEvent>& out);
  // True while a started sequence waits for more bytes.
  bool pending() const { return !buffer_.empty(); }
  // No more bytes came in time: a lone ESC is the Esc key, a broken sequence is dropped.
  void flush(std::vector<InputEvent>& out);

 private:
  std::string buffer_;
};

}  // namespace qb::terminal
