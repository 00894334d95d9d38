#include "frontend/window/private/key_map.h"

#include <SDL_keyboard.h>  // for SDL_GetKeyName
#include <gtest/gtest.h>

#include <string>

#include "pc/cp437.h"

namespace qb::window {
namespace {

using Kind = PcKey::Kind;

TEST(WindowKeyMap, MapsKeyPressesToPcKeys) {
  struct Case {
    SDL_Keycode key;
    std::uint16_t mod;
    PcKey expected;
  };
  const Case cases[] = {
      {SDLK_UP, KMOD_NONE, {Kind::extended, 72}},
      {SDLK_DOWN, KMOD_NONE, {Kind::extended, 80}},
      {SDLK_LEFT, KMOD_NONE, {Kind::extended, 75}},
      {SDLK_RIGHT, KMOD_NONE, {Kind::extended, 77}},
      {SDLK_HOME, KMOD_NONE, {Kind::extended, 71}},
      {SDLK_END, KMOD_NONE, {Kind::extended, 79}},
      {SDLK_PAGEUP, KMOD_NONE, {Kind::extended, 73}},
      {SDLK_PAGEDOWN, KMOD_NONE, {Kind::extended, 81}},
      {SDLK_INSERT, KMOD_NONE, {Kind::extended, 82}},
      {SDLK_DELETE, KMOD_NONE, {Kind::extended, 83}},
      {SDLK_LEFT, KMOD_LCTRL, {Kind::extended, 115}},
      {SDLK_RIGHT, KMOD_RCTRL, {Kind::extended, 116}},
      {SDLK_F1, KMOD_NONE, {Kind::extended, 59}},
      {SDLK_F10, KMOD_NONE, {Kind::extended, 68}},
      {SDLK_F1, KMOD_LSHIFT, {Kind::extended, 84}},
      {SDLK_F2, KMOD_LCTRL, {Kind::extended, 95}},
      {SDLK_F10, KMOD_LALT, {Kind::extended, 113}},
      {SDLK_RETURN, KMOD_NONE, {Kind::character, 13}},
      {SDLK_KP_ENTER, KMOD_NUM, {Kind::character, 13}},
      {SDLK_ESCAPE, KMOD_NONE, {Kind::character, 27}},
      {SDLK_BACKSPACE, KMOD_NONE, {Kind::character, 8}},
      {SDLK_TAB, KMOD_NONE, {Kind::character, 9}},
      {SDLK_TAB, KMOD_LSHIFT, {Kind::extended, 15}},
      {SDLK_x, KMOD_LALT, {Kind::extended, 45}},
      {SDLK_d, KMOD_LALT, {Kind::extended, 32}},
      {SDLK_q, KMOD_LALT | KMOD_LSHIFT, {Kind::extended, 16}},
      {SDLK_e, KMOD_LALT, {Kind::extended, 18}},
      {SDLK_h, KMOD_LALT, {Kind::extended, 35}},
      {SDLK_a, KMOD_LCTRL, {Kind::character, 1}},
      {SDLK_c, KMOD_LCTRL, {Kind::ctrlBreak, 0}},
      {SDLK_PAUSE, KMOD_RCTRL, {Kind::ctrlBreak, 0}},
      // Keypad: navigation with Num Lock off, digits (through text input) with it on.
      {SDLK_KP_8, KMOD_NONE, {Kind::extended, 72}},
      {SDLK_KP_PERIOD, KMOD_NONE, {Kind::extended, 83}},
      {SDLK_KP_8, KMOD_NUM, {}},
      // Left to text input: plain and shifted characters, AltGr (right Alt) characters.
      {SDLK_a, KMOD_NONE, {}},
      {SDLK_a, KMOD_LSHIFT, {}},
      {SDLK_SPACE, KMOD_NONE, {}},
      {SDLK_q, KMOD_RALT, {}},
      {SDLK_PAUSE, KMOD_NONE, {}},
      {SDLK_F11, KMOD_NONE, {}},
  };
  for (const Case& c : cases) {
    PcKey got = mapKeyDown(c.key, c.mod);
    EXPECT_EQ(got, c.expected) << SDL_GetKeyName(c.key) << " mod " << c.mod << ": got kind "
                               << static_cast<int>(got.kind) << " code " << int{got.code};
  }
}

// Text input arrives as UTF-8 and is typed as code page 437 bytes.
TEST(WindowKeyMap, TextInputBecomesCp437) {
  EXPECT_EQ(typedCharacters("Ab 1"), "Ab 1");
  EXPECT_EQ(typedCharacters("\xC3\xA9"), "\x82");                  // é
  EXPECT_EQ(typedCharacters("\xC2\xB0\xE2\x96\x91"), "\xF8\xB0");  // ° ░
  EXPECT_EQ(typedCharacters("\xE2\x82\xAC"), "");                  // € has no CP437 byte
}

TEST(WindowKeyMap, MalformedTextTypesNothing) {
  EXPECT_EQ(typedCharacters("\xE2\x82"), "");                     // cut short
  EXPECT_EQ(typedCharacters("\x80z"), "z");                       // stray continuation byte
  EXPECT_EQ(typedCharacters("\xC3z\xC3\xA9"), "z\x82");           // broken, then é
  EXPECT_EQ(typedCharacters(std::string_view("a\0b", 3)), "ab");  // a NUL is no character
}

}  // namespace
}  // namespace qb::window
