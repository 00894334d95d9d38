// quillbrook print: the chart of a place and date drawn as the interactive chart draws it and
// printed, as 'P' on the chart prints it, in one printer model's command language into a file.
//
// The output is the path given with --out, opened as given (the user chose it on the command
// line): a missing file is created and an existing regular file emptied; an existing device or
// pipe (/dev/usb/lp0, /dev/stdout) is written as it stands, and nothing but a regular file is
// ever created; "-" is standard output. DOS names mean nothing here: "--out LPT1" is a file
// called LPT1. --port LPT1 instead prints to the port as the chart does, to its device or to
// the command its QUILLBROOK_LPT1 variable names (the system's spooler, say).
#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include "batch/private/chart_options.h"
#include "batch/private/command.h"
#include "batch/private/drawn_chart.h"
#include "pc/printer_port.h"
#include "print/print_job.h"
#include "print/printer_models.h"

namespace qb::batch {

namespace {

struct PrintRequest {
  ChartOptions chart;
  int printerModel = -1;
  std::string out;   // --out FILE|-
  std::string port;  // --port LPT1..LPT3|COM1..COM4
  ChartRequest request;
};

constexpr std::string_view usageHead =
    "Usage: quillbrook print --place NAME | --at LAT,LON[,ZONE]\n"
    "                        --date D [--year YYYY] [--edition E] [--profile FILE]\n"
    "                        [--adapter A] --printer N (--out FILE|- | --port PORT)\n"
    "\n"
    "Prints the chart of a place and date as 'P' on the chart does, in the command\n"
    "language of printer model N, into a file, a device, standard output or a\n"
    "printer port.\n"
    "\n";

// The help lines of its own options.
constexpr std::string_view ownHelp =
    "  --printer N         the printer model, 0 to 123 ('quillbrook printers' lists\n"
    "                      them)\n"
    "  --out FILE|-        the file or device the job is written to, or - for\n"
    "                      standard output (a file or a pipe, not a terminal)\n"
    "  --port PORT         the port the job goes to as the chart prints: LPT1 to\n"
    "                      LPT3 or COM1 to COM4, the device or the spooler command\n"
    "                      that QUILLBROOK_LPT1... names ('|lp -d QUEUE -o raw')\n";

// A model index, 0 to 123, in decimal.
std::optional<int> parseModel(const std::string& text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int model = std::stoi(text);
  if (model >= printerModelCount) return std::nullopt;
  return model;
}

// Returns 0 and fills the request, -1 once the help is shown, or the exit status of a bad
// command line.
int parseArgs(Args args, const Context& context, PrintRequest& request) {
  const auto fail = [&](const std::string& message) {
    return commandError(context, "print", message);
  };
  const std::string portNeeds = "--port needs LPT1, LPT2, LPT3, COM1, COM2, COM3 or COM4";
  Options options = chartOptions(request.chart);
  append(options, {{"--printer", "--printer needs a model number from 0 to 123",
                    [&request](const std::string& value) {
                      const std::optional<int> model = parseModel(value);
                      if (!model)
                        return "printer model '" + value + "' is not a number from 0 to 123";
                      request.printerModel = *model;
                      return std::string();
                    }},
                   {"--out", "--out needs a file name",
                    [&request](const std::string& value) {
                      request.out = value;
                      return value.empty() ? "--out needs a file name" : std::string();
                    }},
                   {"--port", portNeeds, [&request, portNeeds](const std::string& value) {
                      if (pc::devicePathFor(value).empty()) return portNeeds;
                      request.port = value;
                      return std::string();
                    }}});
  if (const int status =
          readCommandLine(context, "print", args, options, chartUsage(usageHead, ownHelp)))
    return status;
  std::string error;
  if (request.printerModel < 0) return fail("--printer N is required");
  if (request.out.empty() == request.port.empty())
    return fail("give either --out FILE or --port PORT");
  // A job's escape sequences would reach the terminal as commands.
  if (request.out == "-" && context.outIsTerminal)
    return fail("standard output is a terminal: give --out a file, or send - to a file or a pipe");
  const std::optional<ChartRequest> chart = applyChartOptions(request.chart, context, error);
  if (!chart) return fail(error);
  request.request = *chart;
  return 0;
}

}  // namespace

int runPrint(Args args, const Context& context) {
  PrintRequest request;
  if (int status = parseArgs(args, context, request)) return status < 0 ? 0 : status;
  return withDrawnChart(
      request.request, request.chart.adapter, context.out, [&](const pc::Display&) {
        const bool toStdout = request.out == "-";
        const std::string name = !request.port.empty() ? request.port
                                 : toStdout            ? "standard output"
                                                       : request.out;
        pc::PrinterOutput output =
            !request.port.empty() ? pc::PrinterOutput(request.port)
            : toStdout            ? pc::PrinterOutput(context.out, name)
                                  : pc::PrinterOutput(pc::PrinterOutput::UserPath{request.out});
        const PrintResult result = printChart(request.printerModel, output, name);
        if (result.ok) return 0;
        context.err << "quillbrook print: " << result.failure;
        if (const std::string hint = pc::missingDeviceHint(request.port); !hint.empty())
          context.err << "; " << static_cast<char>(std::tolower(hint[0])) << hint.substr(1)
                      << ", or give --out FILE";
        context.err << "\n";
        return 1;
      });
}

}  // namespace qb::batch
