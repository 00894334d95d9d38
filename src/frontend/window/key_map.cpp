#include "frontend/window/private/key_map.h"

#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/utf8.h"

namespace qb::window {

namespace {

// PC scan codes of keys the pc layer does not name.
constexpr std::uint8_t shiftTab = 15;
constexpr std::uint8_t shiftF1 = 84;  // Shift-F1..F10 are 84..93
constexpr std::uint8_t ctrlF1 = 94;   // Ctrl-F1..F10 are 94..103
constexpr std::uint8_t altF1 = 104;   // Alt-F1..F10 are 104..113

PcKey character(std::uint8_t c) { return {PcKey::Kind::character, c}; }
// clang-format off
PcKey extended(int scanCode) { return {PcKey::Kind::extended, static_cast<std::uint8_t>(scanCode)}; }
// clang-format on

// The cursor block and, with Num Lock off, the keypad: their scan code, or 0.
// clang-format off
int navigationScanCode(SDL_Keycode key, bool numLock) {
  switch (key) {
    case SDLK_UP: return pc::scan::up;
    case SDLK_DOWN: return pc::scan::down;
    case SDLK_LEFT: return pc::scan::left;
    case SDLK_RIGHT: return pc::scan::right;
    case SDLK_HOME: return pc::scan::home;
    case SDLK_END: return pc::scan::end;
    case SDLK_PAGEUP: return pc::scan::pgUp;
    case SDLK_PAGEDOWN: return pc::scan::pgDn;
    case SDLK_INSERT: return pc::scan::ins;
    case SDLK_DELETE: return pc::scan::del;
    default: break;
  }
  if (numLock) return 0;
  switch (key) {
    case SDLK_KP_8: return pc::scan::up;
    case SDLK_KP_2: return pc::scan::down;
    case SDLK_KP_4: return pc::scan::left;
    case SDLK_KP_6: return pc::scan::right;
    case SDLK_KP_7: return pc::scan::home;
    case SDLK_KP_1: return pc::scan::end;
    case SDLK_KP_9: return pc::scan::pgUp;
    case SDLK_KP_3: return pc::scan::pgDn;
    case SDLK_KP_0: return pc::scan::ins;
    case SDLK_KP_PERIOD: return pc::scan::del;
    default: return 0;
  }
}
// clang-format on

bool altHeld(std::uint16_t modifiers) {
  return (modifiers & KMOD_LALT) && !(modifiers & KMOD_CTRL);
}

}  // namespace

PcKey mapKeyDown(SDL_Keycode key, std::uint16_t modifiers) {
  const bool ctrl = modifiers & KMOD_CTRL;
  const bool shift = modifiers & KMOD_SHIFT;
  const bool alt = altHeld(modifiers);

  if (ctrl && (key == SDLK_PAUSE || key == SDLK_c)) return {PcKey::Kind::ctrlBreak, 0};

  if (int code = navigationScanCode(key, modifiers & KMOD_NUM)) {
    if (ctrl && code == pc::scan::left) return extended(pc::scan::ctrlLeft);
    if (ctrl && code == pc::scan::right) return extended(pc::scan::ctrlRight);
    return extended(code);
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    int n = key - SDLK_F1;
    if (alt) return extended(altF1 + n);
    if (ctrl) return extended(ctrlF1 + n);
    if (shift) return extended(shiftF1 + n);
    return extended(pc::scan::f1 + n);
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return character(13);
    case SDLK_ESCAPE:
      return character(27);
    case SDLK_BACKSPACE:
      return character(8);
    case SDLK_TAB:
      return shift ? extended(shiftTab) : character(9);
    default:
      break;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    if (alt) return extended(pc::scan::altLetter(static_cast<char>(key)));
    if (ctrl) return character(static_cast<std::uint8_t>(key - SDLK_a + 1));
  }
  return {};
}

char letterTypedWithAlt(SDL_Keycode key, std::uint16_t modifiers) {
  return key >= SDLK_a && key <= SDLK_z && altHeld(modifiers) ? static_cast<char>(key) : 0;
}

std::string typedCharacters(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    pc::Utf8Char c = pc::decodeUtf8(utf8);
    if (c.length == 0) break;  // cut short: nothing more comes
    int ch = c.valid ? pc::unicodeToCp437(c.code) : -1;
    if (ch > 0) out += static_cast<char>(ch);
    utf8.remove_prefix(c.length);
  }
  return out;
}

}  // namespace qb::window
