#pragma once
// What the frontends' demo programs draw their text screens with.
#include <cstdint>
#include <string>

#include "pc/display.h"  // for videomode
#include "pc/services.h"

// Writes s at row and col in one attribute, cut at the right edge of the screen.
inline void text(int row, int col, const std::string& s, std::uint8_t attr) {
  std::uint8_t* memory = pc::textVideoMemory();
  for (std::size_t i = 0; i < s.size() && col + static_cast<int>(i) < 80; ++i) {
    memory[row * 160 + (col + static_cast<int>(i)) * 2] = static_cast<std::uint8_t>(s[i]);
    memory[row * 160 + (col + static_cast<int>(i)) * 2 + 1] = attr;
  }
  pc::textVideoWritten();
}

inline bool mono() { return pc::biosVideoMode() == pc::videomode::mono80; }
