#pragma once
// The picture on the graphics screen as the print engine reads it: the video mode's description
// and the colour indexes of pixels, fetched through the adapter's video memory and registers.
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

class ScreenSource {
 public:
  ScreenSource(const pc::Display& display, const VideoModeInfo& info);
  ~ScreenSource();  // leaves the graphics controller's index register at 8, as the PC engine did

  // Colour indexes of the pixels (x, rows[i]) into colours[i]. Planar screens are read one plane
  // at a time (plane 3 is bit 3); the two-colour screen gives 0 or 1. The rows' bytes are read
  // once, at the first column asked for, and kept for the other columns.
  void readColumn(int x, std::span<const std::uint16_t> rows, std::span<std::uint8_t> colours);

 private:
  // Reads the bytes of the rows into bytes_, plane by plane, each row as one string of bytes.
  void readRows(std::span<const std::uint16_t> rows);

  pc::VideoMemory video_;
  VideoModeInfo info_;
  std::vector<std::uint16_t> rows_;  // the rows bytes_ holds
  // Plane by plane and byte column by byte column, the rows' bytes: a column's bytes side by side.
  std::vector<std::uint8_t> bytes_;
};

}  // namespace qb
