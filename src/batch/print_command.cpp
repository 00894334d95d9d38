// quillbrook print: the chart of a place and date drawn as the interactive chart draws it and
// printed, as 'P' on the chart prints it, in one printer model's command language into a file;
// with --best, a band of the two days' best periods below it.
//
// The output is the path given with --out, opened as given (the user chose it on the command
// line): a missing file is created and an existing regular file emptied; an existing device or
// pipe (/dev/usb/lp0, /dev/stdout) is written as it stands, and nothing but a regular file is
// ever created; "-" is standard output. DOS names mean nothing here: "--out LPT1" is a file
// called LPT1. --port LPT1 instead prints to the port as the chart does, to its device or to
// the command its QUILLBROOK_LPT1 variable names (the system's spooler, say).
#include <optional>
#include <string>

#include "batch/private/chart_options.h"
#include "batch/private/command.h"
#include "batch/private/picture_output.h"
#include "pc/machine.h"

namespace qb::batch {

namespace {

struct PrintRequest {
  ChartOptions chart;
  PrinterRequest printer;
  ChartRequest request;
};

constexpr std::string_view usageHead =
    "Usage: quillbrook print --place NAME | --at LAT,LON[,ZONE]\n"
    "                        --date D [--year YYYY] [--edition E] [--profile FILE]\n"
    "                        [--adapter A] [--best] --printer N\n"
    "                        (--out FILE|- | --port PORT)\n"
    "\n"
    "Prints the chart of a place and date as 'P' on the chart does, in the command\n"
    "language of printer model N, into a file, a device, standard output or a\n"
    "printer port.\n"
    "\n";

// Returns 0 and fills the request, -1 once the help is shown, or the exit status of a bad
// command line.
int parseArgs(Args args, const Context& context, PrintRequest& request) {
  const auto fail = [&](const std::string& message) {
    return commandError(context, "print", message);
  };
  Options options = chartOptions(request.chart);
  append(options, printerOptions(request.printer));
  if (const int status =
          readCommandLine(context, "print", args, options, chartUsage(usageHead, printerHelp)))
    return status;
  if (const std::string problem = printerProblem(request.printer, context); !problem.empty())
    return fail(problem);
  std::string error;
  const std::optional<ChartRequest> chart = applyChartOptions(request.chart, context, error);
  if (!chart) return fail(error);
  request.request = *chart;
  return 0;
}

}  // namespace

int runPrint(Args args, const Context& context) {
  PrintRequest request;
  if (int status = parseArgs(args, context, request)) return status < 0 ? 0 : status;
  return withGraphics(request.chart.adapter, request.request.zone, context.out, [&] {
    return printPicture(context, "print", request.printer,
                        drawChart(request.request, request.chart.bestBand),
                        pc::machine().display.mode());
  });
}

}  // namespace qb::batch
