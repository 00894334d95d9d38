#include "print/screen_source.h"

namespace qb {

namespace {

constexpr VideoModeInfo modes[] = {
    {0x06, 640, 200, false, 2}, {0x0F, 640, 350, true, 4}, {0x10, 640, 350, true, 4},
    {0x11, 640, 480, true, 1},  {0x12, 640, 480, true, 4},
};

constexpr std::uint16_t planarSegment = 0xA000;
constexpr std::uint16_t cgaSegment = 0xB800;
constexpr int bytesPerRow = 80;

void setGraphics(pc::VideoMemory& video, int index, std::uint8_t value) {
  video.writePort(pc::vgaport::graphicsIndex, static_cast<std::uint8_t>(index));
  video.writePort(pc::vgaport::graphicsData, value);
}

}  // namespace

std::optional<VideoModeInfo> describeVideoMode(int mode) {
  for (const VideoModeInfo& info : modes) {
    if (info.mode == mode) return info;
  }
  return std::nullopt;
}

ScreenSource::ScreenSource(const pc::Display& display, const VideoModeInfo& info)
    : video_(display), info_(info) {
  if (!info_.planar) return;
  // The adapter's default state: all planes enabled, no rotation, read and write mode 0, all
  // bits.
  video_.writePort(pc::vgaport::sequencerIndex, pc::sequencerMapMask);
  video_.writePort(pc::vgaport::sequencerData, 0x0F);
  setGraphics(video_, pc::graphicsreg::dataRotate, 0);
  setGraphics(video_, pc::graphicsreg::mode, 0);
  setGraphics(video_, pc::graphicsreg::bitMask, 0xFF);
}

ScreenSource::~ScreenSource() {
  if (info_.planar) video_.writePort(pc::vgaport::graphicsIndex, pc::graphicsreg::bitMask);
}

void ScreenSource::readColumn(int x, std::span<const std::uint16_t> rows,
                              std::span<std::uint8_t> colours) {
  const int shift = 7 - x % 8;
  const int column = x / 8;
  if (!info_.planar) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int y = rows[i];
      const auto offset =
          static_cast<std::uint16_t>((y % 2) * 0x2000 + (y / 2) * bytesPerRow + column);
      colours[i] = (video_.readByte(cgaSegment, offset) >> shift) & 1;
    }
    return;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) colours[i] = 0;
  for (int plane = 3; plane >= 0; --plane) {
    setGraphics(video_, pc::graphicsreg::readMapSelect, static_cast<std::uint8_t>(plane));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto offset = static_cast<std::uint16_t>(rows[i] * bytesPerRow + column);
      const int bit = (video_.readByte(planarSegment, offset) >> shift) & 1;
      colours[i] = static_cast<std::uint8_t>(colours[i] | bit << plane);
    }
  }
}

}  // namespace qb
