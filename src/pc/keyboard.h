#pragma once
// The DOS console keyboard: a buffer of key bytes as getch() returns them (an extended key is a
// 0 followed by its scan code) and the Ctrl-Break flag. Frontends push keys in; the program
// reads them through kbhit()/getch() in pc/services.h.
#include <cstdint>
#include <deque>

namespace pc {

// PC scan codes of the extended keys the program uses.
namespace scan {
inline constexpr int f1 = 59;  // F1..F10 are 59..68
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int pgUp = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int pgDn = 81;
inline constexpr int ins = 82;
inline constexpr int del = 83;
inline constexpr int ctrlLeft = 115;
inline constexpr int ctrlRight = 116;
// Scan code of Alt + a letter ('A'..'Z'), or 0 for anything else.
int altLetter(char letter);
}  // namespace scan

class Keyboard {
 public:
  void pushChar(std::uint8_t ch) { bytes_.push_back(ch); }
  void pushExtended(std::uint8_t scanCode) {
    bytes_.push_back(0);
    bytes_.push_back(scanCode);
  }
  void raiseCtrlBreak() { breakPending_ = true; }

  bool hasKey() const { return !bytes_.empty(); }
  std::uint8_t pop();
  // Takes the pending Ctrl-Break, if any.
  bool takeCtrlBreak();
  void clear() { bytes_.clear(); }
  std::size_t pending() const { return bytes_.size(); }

 private:
  std::deque<std::uint8_t> bytes_;
  bool breakPending_ = false;
};

}  // namespace pc
