#pragma once
// Keys of the window as the PC keyboard would deliver them: a character byte, an extended key
// (0 then its scan code), or Ctrl-Break.
//
// Printable characters do not come from here: they arrive as SDL text input, so the user's
// keyboard layout is respected, and are mapped to code page 437. SDL also sends text for an
// Alt-letter ("a" for Alt-A), which must not be typed as well; text can also arrive with no
// key-down at all (composed characters), so only that one letter is swallowed.
#include <SDL_keycode.h>  // for SDL_Keycode, SDL_Keymod

#include <cstdint>
#include <string>
#include <string_view>

namespace qb::window {

struct PcKey {
  enum class Kind { none, character, extended, ctrlBreak };
  Kind kind = Kind::none;
  std::uint8_t code = 0;  // the character or the scan code
  bool operator==(const PcKey&) const = default;
};

// The PC key for a key press; none when text input carries it or the PC had no such key. Only
// the left Alt makes Alt-letters: the right one is AltGr on many layouts.
PcKey mapKeyDown(SDL_Keycode key, std::uint16_t modifiers);

// The letter SDL types along with this key press when it is an Alt-letter, else 0.
char letterTypedWithAlt(SDL_Keycode key, std::uint16_t modifiers);

// The PC characters typed as UTF-8 text; a character code page 437 lacks, or a malformed
// sequence, types nothing.
std::string typedCharacters(std::string_view utf8);

}  // namespace qb::window
