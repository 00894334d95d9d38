#include "pc/video_memory.h"

namespace pc {

namespace {

constexpr std::uint32_t planarBase = 0xA0000;  // A000:0000, 64 KiB window
constexpr std::uint32_t cgaBase = 0xB8000;     // B800:0000, 16 KiB
constexpr std::uint32_t cgaOddRows = 0x2000;
constexpr int cgaBytesPerRow = 80;

bool isPlanarMode(int mode) { return mode >= 0x0D && mode <= 0x12; }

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

std::uint8_t VideoMemory::planarByte(std::uint32_t offset) const {
  const Framebuffer& fb = display_.framebuffer();
  const std::uint32_t bytesPerRow = static_cast<std::uint32_t>(fb.widthPx) / 8;
  if (bytesPerRow == 0) return 0;
  const int y = static_cast<int>(offset / bytesPerRow);
  if (y >= fb.heightPx) return 0;
  const std::uint8_t* pixel =
      &fb.pixels[static_cast<std::size_t>(y) * fb.widthPx + (offset % bytesPerRow) * 8];
  const bool compareMode = (graphics_[graphicsreg::mode] & 0x08) != 0;
  const int plane = graphics_[graphicsreg::readMapSelect] & 0x03;
  const std::uint8_t care = graphics_[graphicsreg::colourDontCare] & 0x0F;
  const std::uint8_t compare = graphics_[graphicsreg::colourCompare] & 0x0F;
  std::uint8_t result = 0;
  for (int i = 0; i < 8; ++i) {
    const bool bit =
        compareMode ? ((pixel[i] ^ compare) & care) == 0 : ((pixel[i] >> plane) & 1) != 0;
    result = static_cast<std::uint8_t>(result << 1 | (bit ? 1 : 0));
  }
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
