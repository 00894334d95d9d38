#pragma once
// The picture as the print engine reads it: the video mode's description and the colour indexes
// of pixels, fetched through the adapter's video memory and registers from the graphics screen,
// or from a picture held in memory (one taller than the screen).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/display.h"
#include "pc/video_memory.h"

namespace qb {

struct VideoModeInfo {
  int mode;
  int widthPx;
  int heightPx;
  bool planar;     // four planes at A000h; otherwise 1 bit per pixel at B800h, rows interleaved
  int colourBits;  // the U value of the templates
};

// The description of a graphics mode the chart can select (6, 0Fh, 10h, 11h, 12h).
std::optional<VideoModeInfo> describeVideoMode(int mode);

// Where the engine reads its picture's pixels.
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  // Colour indexes of the pixels (x, rows[i]) into colours[i]: 0 to 15, or 0 or 1 on the
  // two-colour screen.
  virtual void readColumn(int x, std::span<const std::uint16_t> rows,
                          std::span<std::uint8_t> colours) = 0;
};

class ScreenSource final : public PixelSource {
 public:
  ScreenSource(const pc::Display& display, const VideoModeInfo& info);
  ~ScreenSource() override;  // leaves the graphics controller's index register at 8, as the PC
                             // engine did

  // Planar screens are read one plane at a time (plane 3 is bit 3). The rows' bytes are read
  // once, at the first column asked for, and kept for the other columns.
  void readColumn(int x, std::span<const std::uint16_t> rows,
                  std::span<std::uint8_t> colours) override;

 private:
  // Reads the bytes of the rows into bytes_, plane by plane, each row as one string of bytes.
  void readRows(std::span<const std::uint16_t> rows);

  pc::VideoMemory video_;
  VideoModeInfo info_;
  std::vector<std::uint16_t> rows_;  // the rows bytes_ holds
  // Plane by plane and byte column by byte column, the rows' bytes: a column's bytes side by side.
  std::vector<std::uint8_t> bytes_;
};

// A picture held as colour indexes, as tall as it is, read as the screen of the mode would give
// the same pixels.
class FramebufferSource final : public PixelSource {
 public:
  FramebufferSource(const pc::Framebuffer& picture, const VideoModeInfo& info)
      : picture_(picture), twoColour_(!info.planar) {}
  void readColumn(int x, std::span<const std::uint16_t> rows,
                  std::span<std::uint8_t> colours) override;

 private:
  const pc::Framebuffer& picture_;
  bool twoColour_;
};

}  // namespace qb
