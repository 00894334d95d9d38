// quillbrook print: the chart of a place and date drawn as the interactive chart draws it and
// printed, as 'P' on the chart prints it, in one printer model's command language into a file.
//
// The output is the path given with --out, opened as given (the user chose it on the command
// line): a missing file is created and an existing regular file emptied; an existing device or
// pipe (/dev/usb/lp0, /dev/stdout) is written as it stands, and nothing but a regular file is
// ever created; "-" is standard output. DOS names mean nothing here: "--out LPT1" is a file
// called LPT1. --port LPT1 instead prints to the port as the chart does, to its device or to
// the command its QUILLBROOK_LPT1 variable names (the system's spooler, say).
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/batch_options.h"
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

constexpr const char* usageHead =
    "Usage: quillbrook print --place NAME --date D [--year YYYY] [--edition E]\n"
    "                        [--adapter A] --printer N (--out FILE|- | --port PORT)\n"
    "\n"
    "Prints the chart of a place and date as 'P' on the chart does, in the command\n"
    "language of printer model N, into a file, a device, standard output or a\n"
    "printer port.\n"
    "\n";

// The help lines of its own options.
constexpr const char* ownHelp =
    "  --printer N         the printer model, 0 to 123 ('quillbrook printers' lists\n"
    "                      them)\n"
    "  --out FILE|-        the file or device the job is written to, or - for\n"
    "                      standard output (a file or a pipe, not a terminal)\n"
    "  --port PORT         the port the job goes to as the chart prints: LPT1 to\n"
    "                      LPT3 or COM1 to COM4, the device or the spooler command\n"
    "                      that QUILLBROOK_LPT1... names ('|lp -d QUEUE -o raw')\n";

int fail(const std::string& message) {
  std::cerr << "quillbrook print: " << message << "\n";
  return 2;
}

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
int parseArgs(const std::vector<std::string>& args, PrintRequest& request) {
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
    const bool hasValue = i + 1 < args.size();
    if (a == "--printer") {
      if (!hasValue) return fail("--printer needs a model number from 0 to 123");
      const std::optional<int> model = parseModel(args[++i]);
      if (!model) return fail("printer model '" + args[i] + "' is not a number from 0 to 123");
      request.printerModel = *model;
    } else if (a == "--out") {
      if (!hasValue || args[i + 1].empty()) return fail("--out needs a file name");
      request.out = args[++i];
    } else if (a == "--port") {
      if (!hasValue || pc::devicePathFor(args[i + 1]).empty())
        return fail("--port needs LPT1, LPT2, LPT3, COM1, COM2, COM3 or COM4");
      request.port = args[++i];
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (request.printerModel < 0) return fail("--printer N is required");
  if (request.out.empty() == request.port.empty())
    return fail("give either --out FILE or --port PORT");
  // A job's escape sequences would reach the terminal as commands.
  if (request.out == "-" && ::isatty(STDOUT_FILENO))
    return fail("standard output is a terminal: give --out a file, or send - to a file or a pipe");
  const std::optional<ChartRequest> chart = applyChartOptions(request.chart, error);
  if (!chart) return fail(error);
  request.request = *chart;
  return 0;
}

}  // namespace

int runPrint(const std::vector<std::string>& args) {
  PrintRequest request;
  if (int status = parseArgs(args, request)) return status < 0 ? 0 : status;
  return withDrawnChart(request.request, request.chart.adapter, [&](const pc::Display&) {
    const bool toStdout = request.out == "-";
    pc::PrinterOutput output = !request.port.empty() ? pc::PrinterOutput(request.port)
                               : toStdout
                                   ? pc::PrinterOutput(pc::PrinterOutput::StandardOutput{})
                                   : pc::PrinterOutput(pc::PrinterOutput::UserPath{request.out});
    const std::string name = !request.port.empty() ? request.port
                             : toStdout            ? "standard output"
                                                   : request.out;
    const PrintResult result = printChart(request.printerModel, output, name);
    if (result.ok) return 0;
    std::cerr << "quillbrook print: " << result.failure << "\n";
    return 1;
  });
}

}  // namespace qb::batch
