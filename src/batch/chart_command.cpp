// quillbrook chart: the chart of a place and date drawn into a PNG file, exactly as the
// interactive chart shows it once drawn, without opening any screen.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/batch_options.h"
#include "pc/graphics/png_file.h"

namespace qb::batch {

namespace {

struct ChartCommandLine {
  ChartOptions chart;
  bool hideLegend = false;
  std::string png;
  ChartRequest request;
};

constexpr const char* usageHead =
    "Usage: quillbrook chart --place NAME --date D [--year YYYY] [--edition E]\n"
    "                        [--adapter A] [--hide-legend] --png FILE|-\n"
    "\n"
    "Draws the chart of a place and date as the interactive chart shows it, into a\n"
    "PNG picture.\n"
    "\n";

// The help lines of its own options.
constexpr const char* ownHelp =
    "  --hide-legend       without the species legend, as after 'T'\n"
    "  --png FILE|-        the picture's file, or - for standard output (a file or a\n"
    "                      pipe, not a terminal)\n";

int fail(const std::string& message) {
  std::cerr << "quillbrook chart: " << message << "\n";
  return 2;
}

// Returns 0 and fills the request, -1 once the help is shown, or the exit status of a bad
// command line.
int parseArgs(const std::vector<std::string>& args, ChartCommandLine& request) {
  std::string error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const OptionTaken taken = takeChartOption(args, i, request.chart, error);
    if (taken == OptionTaken::bad) return fail(error);
    if (taken == OptionTaken::yes) continue;
    if (a == "--help" || a == "-h") {
      showChartUsage(usageHead, ownHelp);
      return -1;
    }
    if (a == "--hide-legend") {
      request.hideLegend = true;
    } else if (a == "--png") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--png needs a file name");
      request.png = args[++i];
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (request.png.empty()) return fail("--png FILE is required");
  // A picture's bytes would garble the terminal (a shift-out byte changes its character set).
  if (request.png == "-" && ::isatty(STDOUT_FILENO))
    return fail("standard output is a terminal: give --png a file, or send - to a file or a pipe");
  const std::optional<ChartRequest> chart = applyChartOptions(request.chart, error);
  if (!chart) return fail(error);
  request.request = *chart;
  request.request.hideLegend = request.hideLegend;
  return 0;
}

}  // namespace

int runChart(const std::vector<std::string>& args) {
  ChartCommandLine request;
  if (int status = parseArgs(args, request)) return status < 0 ? 0 : status;
  return withDrawnChart(request.request, request.chart.adapter, [&](const pc::Display& display) {
    std::string error;
    if (request.png != "-") {
      if (pc::writeFramebufferPng(display.framebuffer(), display.mode(), request.png, error))
        return 0;
    } else if (std::string bytes;
               pc::framebufferPng(display.framebuffer(), display.mode(), bytes, error)) {
      std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush();
      if (std::cout) return 0;
      error = "cannot write the picture to standard output";
    }
    std::cerr << "quillbrook chart: " << error << "\n";
    return 1;
  });
}

}  // namespace qb::batch
