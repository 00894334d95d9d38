#include "print/screen_source.h"

#include <algorithm>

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
  const std::uint8_t* byte = bytes_.data() + x / 8;
  if (!info_.planar) {
    for (std::size_t i = 0; i < n; ++i, byte += bytesPerRow) colours[i] = (*byte >> shift) & 1;
    return;
  }
  const std::size_t plane = n * bytesPerRow;
  for (std::size_t i = 0; i < n; ++i, byte += bytesPerRow) {
    colours[i] = static_cast<std::uint8_t>(
        ((byte[3 * plane] >> shift) & 1) << 3 | ((byte[2 * plane] >> shift) & 1) << 2 |
        ((byte[plane] >> shift) & 1) << 1 | ((byte[0] >> shift) & 1));
  }
}

void ScreenSource::readRows(std::span<const std::uint16_t> rows) {
  rows_.assign(rows.begin(), rows.end());
  const std::size_t n = rows.size();
  const int planes = info_.planar ? 4 : 1;
  bytes_.resize(planes * n * bytesPerRow);
  for (int plane = planes - 1; plane >= 0; --plane) {
    if (info_.planar)
      setGraphics(video_, pc::graphicsreg::readMapSelect, static_cast<std::uint8_t>(plane));
    for (std::size_t i = 0; i < n; ++i) {
      const int y = rows[i];
      const auto offset = static_cast<std::uint16_t>(
          info_.planar ? y * bytesPerRow : (y % 2) * 0x2000 + (y / 2) * bytesPerRow);
      video_.readBytes(info_.planar ? planarSegment : cgaSegment, offset,
                       std::span(bytes_).subspan((plane * n + i) * bytesPerRow, bytesPerRow));
    }
  }
}

}  // namespace qb
