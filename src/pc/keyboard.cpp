#include "pc/keyboard.h"

namespace pc {

int scan::altLetter(char letter) {
  // Scan codes of the letter keys in keyboard order, A to Z.
  static constexpr std::uint8_t codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  return codes[letter - 'A'];
}

std::uint8_t Keyboard::pop() {
  std::uint8_t b = bytes_.front();
  bytes_.pop_front();
  return b;
}

bool Keyboard::takeCtrlBreak() {
  bool was = breakPending_;
  breakPending_ = false;
  return was;
}

}  // namespace pc
