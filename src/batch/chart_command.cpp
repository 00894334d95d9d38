// quillbrook chart: the chart of a place and date drawn into a PNG file, exactly as the
// interactive chart shows it once drawn, without opening any screen; with --best, a band of
// the two days' best periods below it.
#include <optional>
#include <string>

#include "batch/private/chart_options.h"
#include "batch/private/command.h"
#include "batch/private/picture_output.h"
#include "pc/machine.h"

namespace qb::batch {

namespace {

struct ChartCommandLine {
  ChartOptions chart;
  bool hideLegend = false;
  std::string png;
  ChartRequest request;
};

constexpr std::string_view usageHead =
    "Usage: quillbrook chart --place NAME | --at LAT,LON[,ZONE]\n"
    "                        --date D [--year YYYY] [--edition E] [--profile FILE]\n"
    "                        [--adapter A] [--hide-legend] [--best] --png FILE|-\n"
    "\n"
    "Draws the chart of a place and date as the interactive chart shows it, into a\n"
    "PNG picture.\n"
    "\n";

// The help lines of its own options.
constexpr std::string_view ownHelp =
    "  --hide-legend       without the species legend, as after 'T'\n";

// Returns 0 and fills the request, -1 once the help is shown, or the exit status of a bad
// command line.
int parseArgs(Args args, const Context& context, ChartCommandLine& request) {
  const auto fail = [&](const std::string& message) {
    return commandError(context, "chart", message);
  };
  Options options = chartOptions(request.chart);
  options.push_back({"--hide-legend", "", [&request](const std::string&) {
                       request.hideLegend = true;
                       return std::string();
                     }});
  options.push_back(pngOption(request.png));
  if (const int status =
          readCommandLine(context, "chart", args, options, chartUsage(usageHead, ownHelp, pngHelp)))
    return status;
  std::string error;
  if (request.png.empty()) return fail("--png FILE is required");
  if (const std::string problem = pngProblem(request.png, context); !problem.empty())
    return fail(problem);
  const std::optional<ChartRequest> chart = applyChartOptions(request.chart, context, error);
  if (!chart) return fail(error);
  request.request = *chart;
  request.request.hideLegend = request.hideLegend;
  return 0;
}

}  // namespace

int runChart(Args args, const Context& context) {
  ChartCommandLine request;
  if (int status = parseArgs(args, context, request)) return status < 0 ? 0 : status;
  return withGraphics(request.chart.adapter, request.request.zone, context.out, [&] {
    return writePng(context, "chart", drawChart(request.request, request.chart.bestBand),
                    pc::machine().display.mode(), request.png);
  });
}

}  // namespace qb::batch
