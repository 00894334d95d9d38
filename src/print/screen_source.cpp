#include "print/private/screen_source.h"

#include <algorithm>
#include <cstring>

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
  if (!std::ranges::equal(rows, rows_)) readRows(rows);
  const int shift = 7 - x % 8;
  const std::size_t n = rows.size();
  const std::uint8_t* plane0 = bytes_.data() + static_cast<std::size_t>(x / 8) * n;
  if (!info_.planar) {
    for (std::size_t i = 0; i < n; ++i) colours[i] = (plane0[i] >> shift) & 1;
    return;
  }
  const std::size_t planeSize = bytesPerRow * n;
  const std::uint8_t* plane1 = plane0 + planeSize;
  const std::uint8_t* plane2 = plane1 + planeSize;
  const std::uint8_t* plane3 = plane2 + planeSize;
  std::size_t i = 0;
  // Eight rows at a time: the pixel's bit of eight bytes to bit 0 of each, one word per plane.
  auto bits = [shift](const std::uint8_t* bytes) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return (eight >> shift) & 0x0101010101010101u;
  };
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t eight =
        bits(plane3 + i) << 3 | bits(plane2 + i) << 2 | bits(plane1 + i) << 1 | bits(plane0 + i);
    std::memcpy(&colours[i], &eight, sizeof eight);
  }
  for (; i < n; ++i) {
    colours[i] = static_cast<std::uint8_t>(
        ((plane3[i] >> shift) & 1) << 3 | ((plane2[i] >> shift) & 1) << 2 |
        ((plane1[i] >> shift) & 1) << 1 | ((plane0[i] >> shift) & 1));
  }
}

void ScreenSource::readRows(std::span<const std::uint16_t> rows) {
  rows_.assign(rows.begin(), rows.end());
  const std::size_t n = rows.size();
  const int planes = info_.planar ? 4 : 1;
  bytes_.resize(planes * bytesPerRow * n);
  std::uint8_t row[bytesPerRow];
  for (int plane = planes - 1; plane >= 0; --plane) {
    if (info_.planar)
      setGraphics(video_, pc::graphicsreg::readMapSelect, static_cast<std::uint8_t>(plane));
    std::uint8_t* planeBytes = bytes_.data() + plane * bytesPerRow * n;
    for (std::size_t i = 0; i < n; ++i) {
      const int y = rows[i];
      const auto offset = static_cast<std::uint16_t>(
          info_.planar ? y * bytesPerRow : (y % 2) * 0x2000 + (y / 2) * bytesPerRow);
      video_.readBytes(info_.planar ? planarSegment : cgaSegment, offset, row);
      for (int column = 0; column < bytesPerRow; ++column) planeBytes[column * n + i] = row[column];
    }
  }
}

void FramebufferSource::readColumn(int x, std::span<const std::uint16_t> rows,
                                   std::span<std::uint8_t> colours) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::uint8_t c = picture_.at(x, rows[i]);
    colours[i] = twoColour_ ? (c != 0 ? 1 : 0) : c & 0x0F;
  }
}

}  // namespace qb
