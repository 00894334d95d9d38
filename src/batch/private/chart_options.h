#pragma once
// The options of the commands that draw the chart (chart, print): the place, the date and the
// adapter, read as given and then made into the chart they ask for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/option_reader.h"
#include "batch/private/command.h"
#include "batch/private/place_dates.h"
#include "chart/chart.h"  // for ChartRequest
#include "pc/display.h"
#include "pc/machine.h"  // for Adapter

namespace qb::batch {

struct ChartOptions {
  PlaceDateOptions placeDate;  // --place NAME | --at POSITION, --profile, --date, --year, --edition
  pc::Adapter adapter = pc::Adapter::vga;  // --adapter vga|ega|cga
  bool bestBand = false;                   // --best
};

// --place, --at, --profile, --date, --year, --edition, --adapter and --best, writing into
// options.
Options chartOptions(ChartOptions& options);

// The usage of a command that draws the chart: head (its Usage lines and what it does), the
// help lines of the place, date, adapter and --best options, then own's and more's (those of
// its own options).
std::vector<std::string_view> chartUsage(std::string_view head, std::string_view own,
                                         std::string_view more = {});

// Checks that a place and a date were given and returns the chart of the place on the date,
// on the context's clock. Nothing, with the reason in error, when they do not make one.
std::optional<ChartRequest> applyChartOptions(const ChartOptions& options, const Context& context,
                                              std::string& error);

// The chart's picture as the interactive chart shows it once drawn, with the band of its two
// days' best periods below it when bestBand asks. Needs ChartGraphics.
pc::Framebuffer drawChart(const ChartRequest& request, bool bestBand);

}  // namespace qb::batch
