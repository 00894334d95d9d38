#include "batch/private/picture_output.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "chart/chart.h"  // for ChartGraphics, GraphicsFailure
#include "pc/bounded_write.h"
#include "pc/graphics/png_file.h"
#include "pc/null_host.h"
#include "pc/printer_port.h"
#include "print/print_job.h"
#include "print/printer_models.h"

namespace qb::batch {

namespace {

// A model index, 0 to 123, in decimal.
std::optional<int> parseModel(const std::string& text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int model = std::stoi(text);
  if (model >= printerModelCount) return std::nullopt;
  return model;
}

}  // namespace

Option pngOption(std::string& png) {
  return {"--png", "--png needs a file name", [&png](const std::string& value) {
            png = value;
            return value.empty() ? "--png needs a file name" : std::string();
          }};
}

std::string pngProblem(const std::string& png, const Context& context) {
  if (png == "-" && context.outIsTerminal)
    return "standard output is a terminal: give --png a file, or send - to a file or a pipe";
  return "";
}

int writePng(const Context& context, std::string_view command, const pc::Framebuffer& picture,
             int videoMode, const std::string& png) {
  std::string error;
  if (png != "-") {
    // The picture is on the disk before it takes the old one's place, as a print job is.
    if (pc::writeFramebufferPng(picture, videoMode, png, pc::Durability::synced, error)) return 0;
  } else if (std::string bytes; pc::framebufferPng(picture, videoMode, bytes, error)) {
    const pc::PipeSignalHeld held;  // a reader that left fails the picture, as it fails a job
    errno = 0;
    context.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush();
    if (context.out) return 0;
    error = "cannot write the picture to standard output" +
            (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
  }
  context.err << "quillbrook " << command << ": " << error << "\n";
  return 1;
}

Options printerOptions(PrinterRequest& printer) {
  constexpr const char* portNeeds = "--port needs LPT1, LPT2, LPT3, COM1, COM2, COM3 or COM4";
  return {{"--printer", "--printer needs a model number from 0 to 123",
           [&printer](const std::string& value) {
             const std::optional<int> model = parseModel(value);
             if (!model) return "printer model '" + value + "' is not a number from 0 to 123";
             printer.model = *model;
             return std::string();
           }},
          {"--out", "--out needs a file name",
           [&printer](const std::string& value) {
             printer.out = value;
             return value.empty() ? "--out needs a file name" : std::string();
           }},
          {"--port", portNeeds, [&printer](const std::string& value) {
             if (pc::devicePathFor(value).empty()) return std::string(portNeeds);
             printer.port = value;
             return std::string();
           }}};
}

std::string printerProblem(const PrinterRequest& printer, const Context& context) {
  if (printer.model < 0) return "--printer N is required";
  if (printer.out.empty() == printer.port.empty()) return "give either --out FILE or --port PORT";
  if (printer.out == "-" && context.outIsTerminal)
    return "standard output is a terminal: give --out a file, or send - to a file or a pipe";
  return "";
}

int printPicture(const Context& context, std::string_view command, const PrinterRequest& printer,
                 const pc::Framebuffer& picture, int videoMode) {
  const bool toStdout = printer.out == "-";
  const std::string name = !printer.port.empty() ? printer.port
                           : toStdout            ? "standard output"
                                                 : printer.out;
  pc::PrinterOutput output = !printer.port.empty() ? pc::PrinterOutput(printer.port)
                             : toStdout
                                 ? pc::PrinterOutput(context.out, name)
                                 : pc::PrinterOutput(pc::PrinterOutput::UserPath{printer.out});
  const PrintResult result = printChart(printer.model, output, name, picture, videoMode);
  if (result.ok) return 0;
  context.err << "quillbrook " << command << ": " << result.failure;
  if (const std::string hint = pc::missingDeviceHint(printer.port); !hint.empty())
    context.err << "; " << static_cast<char>(std::tolower(hint[0])) << hint.substr(1)
                << ", or give --out FILE";
  context.err << "\n";
  return 1;
}

int withGraphics(pc::Adapter adapter, const pc::TimeZoneSetting& zone, std::ostream& out,
                 const std::function<int()>& draw) {
  pc::NullHost host;
  pc::installMachine(std::make_unique<pc::Machine>(
      host, pc::MachineConfig{.adapter = adapter, .timeZone = zone, .keepShapes = false}));
  // Gone with the host on every way out: a server's thread runs other commands after this one.
  struct Uninstall {
    ~Uninstall() { pc::installMachine(nullptr); }
  } uninstall;
  try {
    ChartGraphics graphics;
    return draw();
  } catch (const GraphicsFailure& failure) {
    if (!failure.message.empty()) out << failure.message << "\n";
    return 1;
  }
}

}  // namespace qb::batch
