#pragma once
// The graphics video memory of the emulated adapter as a program that reads it directly sees
// it, with the EGA/VGA registers that select what a read returns. The display keeps one colour
// index per pixel; this view derives the bytes the PC would find at A000h (planar modes: one
// bit per pixel in each of four planes) or B800h (CGA 640x200: one bit per pixel, even rows
// from offset 0 and odd rows from 2000h).
//
//   Port   Register                          Used for
//   3C4h   sequencer index                   2 = map mask (write planes; kept, not used by reads)
//   3C5h   sequencer data
//   3CEh   graphics controller index         2 colour compare, 3 data rotate, 4 read map select,
//   3CFh   graphics controller data          5 mode (bit 3: read mode), 7 colour don't care,
//                                            8 bit mask
//
// Read mode 0 returns the selected plane's bits of 8 pixels, bit 7 the leftmost; read mode 1
// sets a bit where the pixel matches the colour compare register in the planes that colour
// don't care selects. Reads past the picture return 0: the view never reads outside the
// framebuffer.
#include <array>
#include <cstdint>
#include <span>

#include "pc/display.h"

namespace pc {

namespace vgaport {
inline constexpr std::uint16_t sequencerIndex = 0x3C4;
inline constexpr std::uint16_t sequencerData = 0x3C5;
inline constexpr std::uint16_t graphicsIndex = 0x3CE;
inline constexpr std::uint16_t graphicsData = 0x3CF;
}  // namespace vgaport

namespace graphicsreg {
inline constexpr int setReset = 0;
inline constexpr int enableSetReset = 1;
inline constexpr int colourCompare = 2;
inline constexpr int dataRotate = 3;
inline constexpr int readMapSelect = 4;
inline constexpr int mode = 5;
inline constexpr int miscellaneous = 6;
inline constexpr int colourDontCare = 7;
inline constexpr int bitMask = 8;
}  // namespace graphicsreg

inline constexpr int sequencerMapMask = 2;

class VideoMemory {
 public:
  // Borrows the display; the registers start in the state the BIOS leaves after a mode set.
  explicit VideoMemory(const Display& display);

  void writePort(std::uint16_t port, std::uint8_t value);
  std::uint8_t readPort(std::uint16_t port) const;
  // The byte at segment:offset of graphics memory in the current mode; 0 outside the picture.
  std::uint8_t readByte(std::uint16_t segment, std::uint16_t offset) const;
  // The bytes from segment:offset on, as a string move (REP MOVSB) copies them out; the offset
  // wraps at the end of the segment.
  void readBytes(std::uint16_t segment, std::uint16_t offset, std::span<std::uint8_t> out) const;

 private:
  bool readModeZero() const { return (graphics_[graphicsreg::mode] & 0x08) == 0; }
  std::uint8_t planarByte(std::uint32_t offset) const;
  std::uint8_t interleavedByte(std::uint32_t offset) const;

  const Display& display_;
  std::uint8_t sequencerIndex_ = 0;
  std::array<std::uint8_t, 5> sequencer_{0x03, 0x01, 0x0F, 0x00, 0x06};
  std::uint8_t graphicsIndex_ = 0;
  std::array<std::uint8_t, 9> graphics_{0, 0, 0, 0, 0, 0, 0x05, 0x0F, 0xFF};
};

}  // namespace pc
