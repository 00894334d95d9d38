#pragma once
// The chart drawn for a command, on a machine nobody looks at.
#include <functional>
#include <ostream>

#include "chart/chart.h"  // for ChartRequest
#include "pc/display.h"
#include "pc/machine.h"  // for Adapter

namespace qb::batch {

// Draws the chart as the interactive chart shows it once drawn, with the adapter's graphics on
// a machine nobody looks at, and calls use() with the display while the picture is on it; the
// machine goes afterwards. Returns use()'s exit status, or 1 when graphics fail (the library's
// message then goes to out).
int withDrawnChart(const ChartRequest& request, pc::Adapter adapter, std::ostream& out,
                   const std::function<int(const pc::Display&)>& use);

}  // namespace qb::batch
