#include "pc/video_memory.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pc {
namespace {

void select(VideoMemory& v, int index, std::uint8_t value) {
  v.writePort(vgaport::graphicsIndex, static_cast<std::uint8_t>(index));
  v.writePort(vgaport::graphicsData, value);
}

TEST(VideoMemory, PlanarBytesGiveTheSelectedPlaneLeftmostPixelHighest) {
  Display display(videomode::color80);
  display.setMode(videomode::ega640x350);
  Framebuffer& fb = display.framebuffer();
  fb.pixels[349 * 640 + 8] = 0x9;   // planes 0 and 3, leftmost pixel of byte 1 of the last row
  fb.pixels[349 * 640 + 15] = 0x6;  // planes 1 and 2, rightmost pixel
  VideoMemory v(display);
  const std::uint16_t offset = 349 * 80 + 1;
  const std::uint8_t expected[4] = {0x80, 0x01, 0x01, 0x80};
  for (int plane = 0; plane < 4; ++plane) {
    select(v, graphicsreg::readMapSelect, static_cast<std::uint8_t>(plane));
    EXPECT_EQ(v.readByte(0xA000, offset), expected[plane]) << "plane " << plane;
  }
  // The same address through another segment:offset pair.
  EXPECT_EQ(v.readByte(0xA000 + offset / 16, offset % 16), expected[3]);
  // Past the last row, and outside graphics memory, nothing is read.
  EXPECT_EQ(v.readByte(0xA000, 350 * 80), 0);
  EXPECT_EQ(v.readByte(0xA000, 0xFFFF), 0);
  EXPECT_EQ(v.readByte(0xB800, offset), 0);
}

TEST(VideoMemory, ReadModeOneComparesColours) {
  Display display(videomode::color80);
  display.setMode(videomode::vga640x480);
  for (int x = 0; x < 8; ++x) display.framebuffer().pixels[x] = static_cast<std::uint8_t>(x + 8);
  VideoMemory v(display);
  select(v, graphicsreg::mode, 0x08);
  select(v, graphicsreg::colourCompare, 0x0A);
  EXPECT_EQ(v.readByte(0xA000, 0), 0x20);  // only pixel 2 (colour 10)
  select(v, graphicsreg::colourDontCare, 0x08);
  EXPECT_EQ(v.readByte(0xA000, 0), 0xFF);  // all have plane 3 set
}

TEST(VideoMemory, RegistersReadBack) {
  Display display(videomode::color80);
  VideoMemory v(display);
  v.writePort(vgaport::sequencerIndex, sequencerMapMask);
  EXPECT_EQ(v.readPort(vgaport::sequencerData), 0x0F);
  select(v, graphicsreg::readMapSelect, 2);
  EXPECT_EQ(v.readPort(vgaport::graphicsIndex), graphicsreg::readMapSelect);
  EXPECT_EQ(v.readPort(vgaport::graphicsData), 2);
  select(v, 9, 0x55);  // no such register
  EXPECT_EQ(v.readPort(vgaport::graphicsData), 0xFF);
}

TEST(VideoMemory, CgaRowsAreInterleaved) {
  Display display(videomode::color80);
  display.setMode(videomode::cga640x200);
  Framebuffer& fb = display.framebuffer();
  fb.pixels[1 * 640 + 0] = 1;      // row 1: odd bank, first byte
  fb.pixels[198 * 640 + 639] = 1;  // row 198: even bank, last byte of row 99
  VideoMemory v(display);
  EXPECT_EQ(v.readByte(0xB800, 0x2000), 0x80);
  EXPECT_EQ(v.readByte(0xB800, 0), 0x00);
  EXPECT_EQ(v.readByte(0xB800, 99 * 80 + 79), 0x01);
  EXPECT_EQ(v.readByte(0xB800, 8000), 0);  // past row 199 in the bank
  EXPECT_EQ(v.readByte(0xB800, 0x2000 + 8000), 0);
  EXPECT_EQ(v.readByte(0xA000, 0), 0);
}

// A string read gives what reading the bytes one at a time gives, also where it runs past the
// picture or the segment's end, and in read mode 1.
TEST(VideoMemory, StringReadsMatchByteReads) {
  struct Case {
    int mode;
    std::uint8_t readMode;
    std::uint16_t segment, offset, count;
  };
  const Case cases[] = {
      {videomode::vga640x480, 0x00, 0xA000, 0, 80},             // a row
      {videomode::vga640x480, 0x00, 0xA000, 479 * 80 + 3, 80},  // runs past the picture
      {videomode::vga640x480, 0x00, 0xA000, 0xFFF0, 32},        // wraps at the segment's end
      {videomode::vga640x480, 0x00, 0xA010, 5, 80},             // another segment:offset pair
      {videomode::ega640x350, 0x08, 0xA000, 100, 80},           // read mode 1
      {videomode::cga640x200, 0x00, 0xB800, 0x1FF0, 40},        // across the odd-row bank
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    Display display(videomode::color80);
    display.setMode(c.mode);
    for (std::uint8_t& p : display.framebuffer().pixels)
      p = static_cast<std::uint8_t>(random() % (c.mode == videomode::cga640x200 ? 2 : 16));
    VideoMemory v(display);
    select(v, graphicsreg::mode, c.readMode);
    select(v, graphicsreg::colourCompare, 0x05);
    for (int plane = 0; plane < 4; ++plane) {
      select(v, graphicsreg::readMapSelect, static_cast<std::uint8_t>(plane));
      std::vector<std::uint8_t> string(c.count), single(c.count);
      v.readBytes(c.segment, c.offset, string);
      for (std::uint16_t i = 0; i < c.count; ++i)
        single[i] = v.readByte(c.segment, static_cast<std::uint16_t>(c.offset + i));
      EXPECT_EQ(string, single) << "mode " << c.mode << " offset " << c.offset << " plane "
                                << plane;
    }
  }
}

}  // namespace
}  // namespace pc
