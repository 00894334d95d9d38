// The print engine's reading of the screen: every pixel's colour index comes back through video
// memory, whichever columns and rows are asked for and in whatever order.
#include "print/private/screen_source.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qb {
namespace {

TEST(ScreenSource, ColumnsGiveThePixelsOfTheRowsAsked) {
  for (int mode :
       {pc::videomode::vga640x480, pc::videomode::ega640x350, pc::videomode::cga640x200}) {
    pc::Display display(pc::videomode::color80);
    display.setMode(mode);
    const VideoModeInfo info = *describeVideoMode(mode);
    pc::Framebuffer& fb = display.framebuffer();
    std::mt19937 random(static_cast<unsigned>(mode));
    for (std::uint8_t& p : fb.pixels)
      p = static_cast<std::uint8_t>(random() % (info.planar ? 16 : 2));
    ScreenSource screen(display, info);
    // Two sets of rows, the second changing the first's reading part way through.
    const std::vector<std::vector<std::uint16_t>> rowSets = {
        {0, 1, 2, 7, 100, static_cast<std::uint16_t>(fb.heightPx - 1)}, {3, 4, 5, 199}};
    for (const auto& rows : rowSets) {
      std::vector<std::uint8_t> colours(rows.size());
      for (int x : {639, 638, 632, 631, 300, 7, 0, 8}) {
        screen.readColumn(x, rows, colours);
        for (std::size_t i = 0; i < rows.size(); ++i)
          ASSERT_EQ(colours[i], fb.pixels[rows[i] * 640 + x])
              << "mode " << mode << " x " << x << " y " << rows[i];
      }
    }
  }
}

}  // namespace
}  // namespace qb
