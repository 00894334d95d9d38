#pragma once
// A chart for a test: Montpelier (44 deg 16', 72 deg 35', zone 5) on a date of 1994, in the
// default EST5EDT zone, drawn on a machine without input or with a key script.
#include <gtest/gtest.h>

#include <memory>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "pc/display.h"
#include "pc/dos_time.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/null_host.h"

namespace qb::testing {

// Montpelier on a date of 1994 (month 0 = January), in the default EST5EDT zone.
inline ChartRequest chooseMontpelier(int month, int day) {
  return {{"Montpelier", 4416, 7235, 5}, {1994, month + 1, day}, false, {}};
}

inline void installQuietMachine(pc::Adapter adapter = pc::Adapter::vga) {
  static pc::NullHost host;
  pc::installMachine(std::make_unique<pc::Machine>(host, pc::MachineConfig{.adapter = adapter}));
}

inline const pc::Framebuffer& frame() { return pc::machine().display.framebuffer(); }
inline int pixel(int x, int y) { return frame().at(x, y); }

inline const ChartLayout& layoutOf(const pc::Framebuffer& f) {
  return chartLayout(chartModeFor(f.heightPx - 1));
}

// How many pixels of colour c lie in the rectangle.
inline int countColour(const pc::Framebuffer& f, int c, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += f.at(x, y) == c;
  return n;
}

}  // namespace qb::testing
