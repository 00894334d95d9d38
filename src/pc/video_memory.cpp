#include "pc/video_memory.h"

#include <bit>
#include <cstring>

namespace pc {

namespace {

constexpr std::uint32_t planarBase = 0xA0000;  // A000:0000, 64 KiB window
constexpr std::uint32_t cgaBase = 0xB8000;     // B800:0000, 16 KiB
constexpr std::uint32_t cgaOddRows = 0x2000;
constexpr int cgaBytesPerRow = 80;

bool isPlanarMode(int mode) { return mode >= 0x0D && mode <= 0x12; }

// The plane's bit of eight pixels, pixel 0 in bit 7 (read mode 0).
std::uint8_t planeBits(const std::uint8_t* pixel, int plane) {
  if constexpr (std::endian::native == std::endian::little) {
    // All eight at once: each pixel's bit to bit 0 of its byte, then one multiplication
    // gathers them into the top byte, pixel 0 highest.
    std::uint64_t eight;
    std::memcpy(&eight, pixel, sizeof eight);
    eight = (eight >> plane) & 0x0101010101010101u;
    return static_cast<std::uint8_t>((eight * 0x8040201008040201u) >> 56);
  }
  std::uint8_t result = 0;
  for (int i = 0; i < 8; ++i)
    result = static_cast<std::uint8_t>(result << 1 | ((pixel[i] >> plane) & 1));
  return result;
}

}  // namespace

VideoMemory::VideoMemory(const Display& display) : display_(display) {}

void VideoMemory::writePort(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case vgaport::sequencerIndex:
      sequencerIndex_ = value;
      break;
    case vgaport::sequencerData:
      if (sequencerIndex_ < sequencer_.size()) sequencer_[sequencerIndex_] = value;
      break;
    case vgaport::graphicsIndex:
      graphicsIndex_ = value;
      break;
    case vgaport::graphicsData:
      if (graphicsIndex_ < graphics_.size()) graphics_[graphicsIndex_] = value;
      break;
    default:
      break;
  }
}

std::uint8_t VideoMemory::readPort(std::uint16_t port) const {
  switch (port) {
    case vgaport::sequencerIndex:
      return sequencerIndex_;
    case vgaport::sequencerData:
      return sequencerIndex_ < sequencer_.size() ? sequencer_[sequencerIndex_] : 0xFF;
    case vgaport::graphicsIndex:
      return graphicsIndex_;
    case vgaport::graphicsData:
      return graphicsIndex_ < graphics_.size() ? graphics_[graphicsIndex_] : 0xFF;
    default:
      return 0xFF;  // nothing answers on the bus
  }
}

std::uint8_t VideoMemory::readByte(std::uint16_t segment, std::uint16_t offset) const {
  const std::uint32_t address = static_cast<std::uint32_t>(segment) * 16 + offset;
  const int mode = display_.mode();
  if (isPlanarMode(mode) && address >= planarBase && address < planarBase + 0x10000) {
    return planarByte(address - planarBase);
  }
  if (mode == videomode::cga640x200 && address >= cgaBase && address < cgaBase + 0x4000) {
    return interleavedByte(address - cgaBase);
  }
  return 0;
}

void VideoMemory::readBytes(std::uint16_t segment, std::uint16_t offset,
                            std::span<std::uint8_t> out) const {
  const std::uint32_t address = static_cast<std::uint32_t>(segment) * 16 + offset;
  const Framebuffer& fb = display_.framebuffer();
  // Planar memory holds the rows one after another, so byte n covers pixels 8n to 8n+7: a run
  // that stays inside the picture and the window is read straight from the pixels.
  if (isPlanarMode(display_.mode()) && readModeZero() && fb.widthPx % 8 == 0 &&
      address >= planarBase && offset + out.size() <= 0x10000 &&
      (address - planarBase + out.size()) * 8 <= fb.pixels.size()) {
    const std::uint8_t* pixel = fb.pixels.data() + (address - planarBase) * 8;
    const int plane = graphics_[graphicsreg::readMapSelect] & 0x03;
    for (std::uint8_t& byte : out) {
      byte = planeBits(pixel, plane);
      pixel += 8;
    }
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = readByte(segment, static_cast<std::uint16_t>(offset + i));
}

std::uint8_t VideoMemory::planarByte(std::uint32_t offset) const {
  const Framebuffer& fb = display_.framebuffer();
  const std::uint32_t bytesPerRow = static_cast<std::uint32_t>(fb.widthPx) / 8;
  if (bytesPerRow == 0) return 0;
  const int y = static_cast<int>(offset / bytesPerRow);
  if (y >= fb.heightPx) return 0;
  const std::uint8_t* pixel =
      &fb.pixels[static_cast<std::size_t>(y) * fb.widthPx + (offset % bytesPerRow) * 8];
  if (readModeZero()) return planeBits(pixel, graphics_[graphicsreg::readMapSelect] & 0x03);
  const std::uint8_t care = graphics_[graphicsreg::colourDontCare] & 0x0F;
  const std::uint8_t compare = graphics_[graphicsreg::colourCompare] & 0x0F;
  std::uint8_t result = 0;
  for (int i = 0; i < 8; ++i)
    result = static_cast<std::uint8_t>(result << 1 | (((pixel[i] ^ compare) & care) == 0 ? 1 : 0));
  return result;
}

std::uint8_t VideoMemory::interleavedByte(std::uint32_t offset) const {
  const Framebuffer& fb = display_.framebuffer();
  const std::uint32_t inBank = offset % cgaOddRows;
  const int y =
      static_cast<int>(inBank / cgaBytesPerRow) * 2 + static_cast<int>(offset / cgaOddRows);
  if (y >= fb.heightPx || fb.widthPx < cgaBytesPerRow * 8) return 0;
  const std::uint8_t* pixel =
      &fb.pixels[static_cast<std::size_t>(y) * fb.widthPx + (inBank % cgaBytesPerRow) * 8];
  std::uint8_t result = 0;
  for (int i = 0; i < 8; ++i)
    result = static_cast<std::uint8_t>(result << 1 | (pixel[i] != 0 ? 1 : 0));
  return result;
}

}  // namespace pc
