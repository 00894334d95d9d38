// quillbrook chart: the chart of a place and date drawn into a PNG file, exactly as the
// interactive chart shows it once drawn, without opening any screen.
#include <optional>
#include <ostream>
#include <string>

#include "batch/private/chart_options.h"
#include "batch/private/command.h"
#include "batch/private/drawn_chart.h"
#include "pc/graphics/png_file.h"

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
    "                        [--adapter A] [--hide-legend] --png FILE|-\n"
    "\n"
    "Draws the chart of a place and date as the interactive chart shows it, into a\n"
    "PNG picture.\n"
    "\n";

// The help lines of its own options.
constexpr std::string_view ownHelp =
    "  --hide-legend       without the species legend, as after 'T'\n"
    "  --png FILE|-        the picture's file, or - for standard output (a file or a\n"
    "                      pipe, not a terminal)\n";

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
  options.push_back({"--png", "--png needs a file name", [&request](const std::string& value) {
                       request.png = value;
                       return value.empty() ? "--png needs a file name" : std::string();
                     }});
  if (const int status =
          readCommandLine(context, "chart", args, options, chartUsage(usageHead, ownHelp)))
    return status;
  std::string error;
  if (request.png.empty()) return fail("--png FILE is required");
  // A picture's bytes would garble the terminal (a shift-out byte changes its character set).
  if (request.png == "-" && context.outIsTerminal)
    return fail("standard output is a terminal: give --png a file, or send - to a file or a pipe");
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
  std::ostream& out = context.out;
  return withDrawnChart(
      request.request, request.chart.adapter, out, [&](const pc::Display& display) {
        std::string error;
        if (request.png != "-") {
          if (pc::writeFramebufferPng(display.framebuffer(), display.mode(), request.png, error))
            return 0;
        } else if (std::string bytes;
                   pc::framebufferPng(display.framebuffer(), display.mode(), bytes, error)) {
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush();
          if (out) return 0;
          error = "cannot write the picture to standard output";
        }
        context.err << "quillbrook chart: " << error << "\n";
        return 1;
      });
}

}  // namespace qb::batch
