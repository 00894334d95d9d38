#include "print/raster_engine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pc/printer_port.h"
#include "print/printer_models.h"
#include "print/private/print_output.h"
#include "print/private/screen_source.h"
#include "print/templates.h"

namespace qb {

namespace {

// Pass of each colour index on the colour head printer; pass 7 is never printed.
constexpr std::uint8_t colourPass[16] = {7, 3, 6, 2, 5, 1, 4, 7, 0, 3, 6, 2, 5, 1, 4, 7};

// A run of consecutive printed columns that show the same screen row.
struct Run {
  std::uint16_t row;
  std::uint16_t columns;
};

struct Geometry {
  int x0, y0, x1, y1;
  int dotsAlong;   // page rows: the screen's width
  int dotsAcross;  // columns of a printed line: the screen's height
  int scaleAlong;  // printer dots per 1000 screen pixels
  int scaleAcross;
};

Geometry size(const VideoModeInfo& mode, const PrinterModel& model, const PrintArea& area) {
  Geometry g{};
  const int maxx = mode.widthPx - 1;
  const int maxy = mode.heightPx - 1;
  g.x0 = std::clamp(std::min(area.x0, area.x1), 0, maxx);
  g.x1 = std::clamp(std::max(area.x0, area.x1), 0, maxx);
  g.y0 = std::clamp(std::min(area.y0, area.y1), 0, maxy);
  g.y1 = std::clamp(std::max(area.y0, area.y1), 0, maxy);
  const std::int64_t sw = g.x1 - g.x0 + 1;
  const std::int64_t sh = g.y1 - g.y0 + 1;
  std::int64_t w = area.width;
  std::int64_t h = area.height;
  if (w == 0) w = h * (maxy + 1) * 4 * sw / ((maxx + 1) * 3 * sh);
  if (h == 0) h = w * (maxx + 1) * 3 * sh / ((maxy + 1) * 4 * sw);
  g.dotsAlong = mulDivRounded(static_cast<std::int32_t>(w), model.verticalDpi, 100);
  g.dotsAcross = mulDivRounded(static_cast<std::int32_t>(h), model.horizontalDpi, 100);
  g.scaleAlong = mulDivRounded(g.dotsAlong, 1000, static_cast<std::int32_t>(sw));
  g.scaleAcross = mulDivRounded(g.dotsAcross, 1000, static_cast<std::int32_t>(sh));
  return g;
}

// The screen row of each printed column, as runs. Rounding can map the last columns one row
// past the rectangle; they are held at its last row.
std::vector<Run> columnRuns(const Geometry& g) {
  std::vector<Run> runs;
  for (int col = 0; col < g.dotsAcross; ++col) {
    const int y = std::min(g.y0 + mulDivRounded(col, 1000, g.scaleAcross), g.y1);
    if (!runs.empty() && runs.back().row == y) {
      ++runs.back().columns;
    } else {
      runs.push_back({static_cast<std::uint16_t>(y), 1});
    }
  }
  return runs;
}

// The screen column of page row r; row 0 shows the right edge. Rounding can map row 0 one
// column past the rectangle; it is held at its last column.
int screenColumn(const Geometry& g, int r) {
  return std::min(g.x0 + mulDivRounded(g.dotsAlong - 1 - r, 1000, g.scaleAlong), g.x1);
}

// The stream's blocks reach the device gathered into larger writes: the same bytes in fewer
// system calls. A failed write fails every later block, and flush() reports one at the end.
class GatheredWrites {
 public:
  explicit GatheredWrites(pc::PrinterOutput& device) : device_(device) { pending_.reserve(size); }

  std::size_t add(std::span<const std::uint8_t> block) {
    if (failed_) return 0;
    pending_.insert(pending_.end(), block.begin(), block.end());
    if (pending_.size() + PrintOutput::blockSize > size && !flush()) return 0;
    return block.size();
  }

  bool flush() {
    if (!failed_ && !pending_.empty()) failed_ = device_.write(pending_) != pending_.size();
    pending_.clear();
    return !failed_;
  }

 private:
  static constexpr std::size_t size = 64 * PrintOutput::blockSize;
  pc::PrinterOutput& device_;
  std::vector<std::uint8_t> pending_;
  bool failed_ = false;
};

class Job {
 public:
  Job(const PrintJob& settings, const PrinterModel& model, const VideoModeInfo& mode,
      const Geometry& geometry, PixelSource& screen, PrintOutput& out)
      : settings_(settings),
        model_(model),
        mode_(mode),
        g_(geometry),
        screen_(screen),
        out_(out),
        runs_(columnRuns(geometry)),
        rowsOfRuns_(runs_.size()),
        firstColumns_(runs_.size() + 1) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      rowsOfRuns_[i] = runs_[i].row;
      firstColumns_[i + 1] = firstColumns_[i] + runs_[i].columns;
    }
    values_.colourBits = mode.colourBits;
  }

  void run(int left, int top) {
    expand(TemplateRole::setUp);
    if (!sendPositioning(model_, left, top, values_, out_)) {
      out_.markFailed(PrintOutput::Failure::badTemplate);
    }
    expand(TemplateRole::graphicsOn);
    if (g_.dotsAlong > 0 && g_.dotsAcross > 0) {
      if (model_.pinsPerPass > 1) {
        renderBands();
      } else {
        renderRasterLines();
      }
    }
    expand(TemplateRole::graphicsOff);
    if (settings_.eject) expand(TemplateRole::formFeed);
    expand(TemplateRole::endOfJob);
    if (settings_.reset) expand(TemplateRole::finalReset);
  }

 private:
  void expand(TemplateRole role) {
    if (!expandTemplate(model_, model_.templateFor(role), values_, out_)) {
      out_.markFailed(PrintOutput::Failure::badTemplate);
    }
  }

  // Ink of each colour index as a bit mask: bit p for colour pass p or plane p, bit 0 alone for
  // a black printer. The two-colour screen puts ink where its pixel is 1.
  std::array<std::uint8_t, 16> inkMasks(bool colourPasses, bool planes) const {
    std::array<std::uint8_t, 16> masks{};
    const bool twoColour = !mode_.planar;
    for (int i = 0; i < 16; ++i) {
      if (planes) {
        masks[i] = static_cast<std::uint8_t>(i);
      } else if (twoColour) {
        masks[i] = i == 1 ? 1 : 0;
      } else if (colourPasses) {
        masks[i] = static_cast<std::uint8_t>(1u << colourPass[i]);
      } else {
        masks[i] = settings_.inkTable[i] != 0 ? 1 : 0;
      }
    }
    return masks;
  }

  void renderBands() {
    const int n = model_.pinsPerPass;
    const int k = model_.bitsPerByte;
    const bool colour = model_.colourPasses > 2;
    const int passes = model_.colourPasses - 1;
    const auto table = inkMasks(colour, false);
    std::array<std::uint16_t, 16> inkedColours{};  // per pass, bit c: colour c puts ink down
    for (int c = 0; c < 16; ++c)
      for (int pass = 0; pass < 8; ++pass)  // a mask has 8 bits: later passes have no ink
        if ((table[c] >> pass) & 1) inkedColours[pass] |= static_cast<std::uint16_t>(1u << c);
    values_.columns = g_.dotsAcross;
    values_.dataBytes = mulDivRounded(g_.dotsAcross, n, k);

    const std::size_t runCount = runs_.size();
    std::vector<std::uint8_t> cache(runCount * n);  // colours per band row and run
    std::vector<int> source(n);                     // band row whose cached pixels a row uses
    for (int top = 0; top < g_.dotsAlong; top += n) {
      int lastColumn = -1;
      for (int j = 0; j < n; ++j) {
        const int r = top + j;
        if (r >= g_.dotsAlong) {
          source[j] = -1;  // past the end of the page: blank
          continue;
        }
        const int x = screenColumn(g_, r);
        if (x == lastColumn) {
          source[j] = source[j - 1];
          continue;
        }
        lastColumn = x;
        source[j] = j;
        screen_.readColumn(x, rowsOfRuns_, std::span(cache).subspan(j * runCount, runCount));
      }
      for (int pass = 0; pass < passes; ++pass) {
        if (colour) {
          out_.sendByte(0x1B);
          out_.sendByte('r');
          out_.sendByte(static_cast<std::uint8_t>(pass));
        }
        expand(TemplateRole::lineStart);
        sendBand(inkedColours[pass], n, k, cache, source);
        if (colour) out_.sendByte(0x0D);
      }
      expand(TemplateRole::lineEnd);
    }
  }

  // The band's columns, each n bits from the top row down (a bit set where the colour is one of
  // `inked`), packed into bytes of k bits with the first bit highest; bits carry over from one
  // column to the next.
  void sendBand(std::uint16_t inked, int n, int k, const std::vector<std::uint8_t>& cache,
                const std::vector<int>& source) {
    const std::size_t runCount = runs_.size();
    // Most of a chart is its background: eight runs of colour 0 in every row of the band, without
    // ink, are known blank at once.
    auto eightBlank = [&](std::size_t i) {
      if ((inked & 1) != 0 || i + 8 > runCount) return false;
      for (int j = 0; j < n; ++j) {
        if (source[j] < 0) continue;
        std::uint64_t eight;
        std::memcpy(&eight, &cache[source[j] * runCount + i], sizeof eight);
        if (eight != 0) return false;
      }
      return true;
    };
    std::uint64_t pending = 0;
    int pendingBits = 0;
    std::size_t blankUntil = 0;  // the runs before it are blank
    for (std::size_t i = 0; i < runCount; ++i) {
      std::uint32_t bits = 0;
      if (i >= blankUntil && eightBlank(i)) blankUntil = i + 8;
      if (i >= blankUntil) {
        for (int j = 0; j < n; ++j) {
          const int s = source[j];
          const bool ink = s >= 0 && ((inked >> (cache[s * runCount + i] & 0x0F)) & 1) != 0;
          bits = bits << 1 | (ink ? 1u : 0u);
        }
      }
      for (int c = 0; c < runs_[i].columns; ++c) {
        pending = pending << n | bits;
        pendingBits += n;
        while (pendingBits >= k) {
          pendingBits -= k;
          out_.sendCoded(static_cast<std::uint8_t>((pending >> pendingBits) & ((1u << k) - 1)));
        }
        pending &= (std::uint64_t{1} << pendingBits) - 1;
      }
    }
  }

  void renderRasterLines() {
    const int k = model_.bitsPerByte;
    const int planes = std::max(values_.planes, 1);
    const auto table = inkMasks(false, planes > 1);
    const int dataBytes = (g_.dotsAcross - 1 + 8) / k * model_.pinsPerPass;
    const std::size_t lineBytes = std::max<std::size_t>(g_.dotsAcross / k + 4, dataBytes);
    std::vector<std::uint8_t> lines(lineBytes * std::max(planes, 2));
    std::vector<std::uint8_t> colours(runs_.size());
    values_.columns = g_.dotsAcross;
    values_.dataBytes = dataBytes;

    int lastColumn = -1;
    for (int r = 0; r < g_.dotsAlong; ++r) {
      const int x = screenColumn(g_, r);
      if (x != lastColumn) {
        // A row showing the same screen column as the one before sends the same line again.
        lastColumn = x;
        std::fill(lines.begin(), lines.end(), 0);
        screen_.readColumn(x, rowsOfRuns_, colours);
        inkLines(colours, table, planes, k, lineBytes, lines.data());
      }
      for (int p = 0; p < planes; ++p) {
        values_.lastPlane = p == planes - 1;
        expand(TemplateRole::lineStart);
        out_.sendCoded(std::span(lines).subspan(p * lineBytes, dataBytes));
        expand(TemplateRole::lineEnd);
      }
    }
  }

  // Sets the bits of the inked columns (the ink masks of the runs' colours) in each plane's line
  // of `lines` (cleared before), the planes lineBytes apart, k bits a byte.
  void inkLines(const std::vector<std::uint8_t>& colours, const std::array<std::uint8_t, 16>& table,
                int planes, int k, std::size_t lineBytes, std::uint8_t* lines) const {
    const std::size_t n = colours.size();
    // Most of a chart is its background: eight runs of colour 0 without ink are passed at once.
    auto eightBlank = [&](std::size_t i) {
      std::uint64_t eight;
      std::memcpy(&eight, &colours[i], sizeof eight);
      return eight == 0;
    };
    const bool blankBackground = table[0] == 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (blankBackground && i + 8 <= n && eightBlank(i)) {
        i += 7;
        continue;
      }
      const unsigned mask = table[colours[i] & 0x0F];
      if (mask == 0) continue;  // no ink: the line is blank there already
      for (int col = firstColumns_[i]; col < firstColumns_[i + 1]; ++col) {
        const auto bit = static_cast<std::uint8_t>(1u << (k - 1 - col % k));
        std::uint8_t* byte = lines + col / k;
        for (int p = 0; p < planes; ++p, byte += lineBytes)
          if ((mask >> p) & 1) *byte |= bit;
      }
    }
  }

  const PrintJob& settings_;
  const PrinterModel& model_;
  const VideoModeInfo& mode_;
  const Geometry& g_;
  PixelSource& screen_;
  PrintOutput& out_;
  std::vector<Run> runs_;
  std::vector<std::uint16_t> rowsOfRuns_;
  std::vector<int> firstColumns_;  // of each run, and the count of columns last
  TemplateValues values_;
};

// The job on its open device, the picture read from `source` in the mode's geometry.
PrintResult printFrom(const PrintJob& job, const VideoModeInfo& mode, PixelSource& source,
                      const PrintArea& area, pc::PrinterOutput& device) {
  if (job.printerModel < 0 || job.printerModel >= printerModelCount) {
    return {false, "no printer model " + std::to_string(job.printerModel)};
  }
  const PrinterModel& model = printerModelAt(job.printerModel);

  const Geometry geometry = size(mode, model, area);
  GatheredWrites writes(device);
  PrintOutput out(model,
                  [&writes](std::span<const std::uint8_t> bytes) { return writes.add(bytes); });
  Job run(job, model, mode, geometry, source, out);
  run.run(area.left, area.top);
  out.flushOutput();
  if (!writes.flush()) out.markFailed(PrintOutput::Failure::shortWrite);

  // A command's own failure says more than the write it made fail.
  const bool finished = device.finish(out.failure() == PrintOutput::Failure::none);
  switch (out.failure()) {
    case PrintOutput::Failure::none:
      if (!finished) return {false, device.problem()};
      return {};
    case PrintOutput::Failure::shortWrite:
      if (!finished) return {false, device.problem()};
      return {false, "cannot write " + job.output + ": " + device.problem()};
    case PrintOutput::Failure::badTemplate:
      return {false, "bad printer command template"};
  }
  return {};
}

}  // namespace

std::array<std::uint8_t, 16> chartInkTable() {
  return {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
}

PrintResult printScreen(const PrintJob& job, const pc::Display& display, const PrintArea& area) {
  pc::PrinterOutput device(job.output);
  return printScreen(job, display, area, device);
}

PrintResult printScreen(const PrintJob& job, const pc::Display& display, const PrintArea& area,
                        pc::PrinterOutput& device) {
  if (!device.isOpen()) return {false, "cannot open " + job.output + ": " + device.problem()};
  const auto mode = describeVideoMode(display.mode());
  if (!mode) return {false, "the screen is not in a graphics mode"};
  ScreenSource screen(display, *mode);
  return printFrom(job, *mode, screen, area, device);
}

PrintResult printPicture(const PrintJob& job, const pc::Framebuffer& picture, int videoMode,
                         const PrintArea& area, pc::PrinterOutput& device) {
  if (!device.isOpen()) return {false, "cannot open " + job.output + ": " + device.problem()};
  auto mode = describeVideoMode(videoMode);
  if (!mode || picture.widthPx != mode->widthPx || picture.heightPx <= 0)
    return {false, "the picture is not in a graphics mode"};
  mode->heightPx = picture.heightPx;
  FramebufferSource source(picture, *mode);
  return printFrom(job, *mode, source, area, device);
}

}  // namespace qb
