#pragma once
// Where a command's picture goes: a PNG file or standard output (--png FILE|-), or a print job
// for a printer model (--printer N) into a file, a device or standard output (--out FILE|-) or
// to a printer port (--port PORT). Shared by the commands that draw (chart, print, month).
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/private/command.h"
#include "pc/display.h"
#include "pc/machine.h"  // for Adapter

namespace qb::batch {

// --png, writing into png.
Option pngOption(std::string& png);
// The help line of --png.
inline constexpr std::string_view pngHelp =
    "  --png FILE|-        the picture's file, or - for standard output (a file or a\n"
    "                      pipe, not a terminal)\n";
// Why the picture cannot go where png says ("" when it can): a picture's bytes would garble a
// terminal (a shift-out byte changes its character set).
std::string pngProblem(const std::string& png, const Context& context);
// Writes the picture, in the colours of the video mode, as a PNG into png's file or to out.
// Returns 0, or 1 after the command's one-line error.
int writePng(const Context& context, std::string_view command, const pc::Framebuffer& picture,
             int videoMode, const std::string& png);

struct PrinterRequest {
  int model = -1;
  std::string out;   // --out FILE|-
  std::string port;  // --port LPT1..LPT3|COM1..COM4
};

// --printer, --out and --port, writing into printer.
Options printerOptions(PrinterRequest& printer);
// Their help lines.
inline constexpr std::string_view printerHelp =
    "  --printer N         the printer model, 0 to 123 ('quillbrook printers' lists\n"
    "                      them)\n"
    "  --out FILE|-        the file or device the job is written to, or - for\n"
    "                      standard output (a file or a pipe, not a terminal)\n"
    "  --port PORT         the port the job goes to as the chart prints: LPT1 to\n"
    "                      LPT3 or COM1 to COM4, the device or the spooler command\n"
    "                      that QUILLBROOK_LPT1... names ('|lp -d QUEUE -o raw')\n";
// Why the request makes no job ("" when it does): a model and one output are needed, and a
// job's escape sequences would reach a terminal as commands.
std::string printerProblem(const PrinterRequest& printer, const Context& context);
// Prints the picture, as wide as the screen of the video mode and as tall as it is, as the chart
// prints: 8 inches wide. Returns 0, or 1 after the command's one-line error.
int printPicture(const Context& context, std::string_view command, const PrinterRequest& printer,
                 const pc::Framebuffer& picture, int videoMode);

// Runs draw() with the adapter's graphics on a machine nobody looks at, its clock in the zone,
// which goes afterwards. Returns draw()'s exit status, or 1 when graphics fail (the library's
// message then goes to out).
int withGraphics(pc::Adapter adapter, const pc::TimeZoneSetting& zone, std::ostream& out,
                 const std::function<int()>& draw);

}  // namespace qb::batch
