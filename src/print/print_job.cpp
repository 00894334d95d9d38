#include "print/print_job.h"

#include <string>

#include "chart/chart.h"
#include "pc/machine.h"
#include "pc/printer_port.h"
#include "pc/services.h"
#include "print/private/screen_source.h"
#include "print/templates.h"  // for mulDivRounded

namespace qb {

namespace {

constexpr int flashes = 5;
constexpr int blankMs = 200;
constexpr int messageMs = 500;
constexpr int adviceMs = 2000;
constexpr int hintMs = 4000;  // a line to read

PrintJob chartJob(int model, std::string_view output) {
  PrintJob job;
  job.printerModel = model;
  job.output = std::string(output);
  job.eject = true;
  job.reset = true;
  job.inkTable = chartInkTable();
  return job;
}

// The whole screen of the video mode in force, 8 inches wide with the height from the
// screen's aspect, an inch from the paper's top and left edges.
PrintArea chartArea(const VideoModeInfo& mode) {
  // Pixel bounds are inclusive, so a mode 640 wide gives x1 = 639. Paper lengths are in hundredths
  // of an inch, 800 being the 8 inches.
  return {.x0 = 0,
          .y0 = 0,
          .x1 = mode.widthPx - 1,
          .y1 = mode.heightPx - 1,
          .width = 800,
          .height = 0,
          .left = 100,
          .top = 100};
}

}  // namespace

PrintResult printChart(const PrinterChoice& printer) {
  const auto mode = describeVideoMode(pc::biosVideoMode());
  if (!mode) return {false, "the screen is not in a graphics mode"};
  return printScreen(chartJob(printer.model, printer.port), pc::machine().display,
                     chartArea(*mode));
}

PrintResult printChart(int model, pc::PrinterOutput& output, std::string_view name,
                       const pc::Framebuffer& picture, int videoMode) {
  const auto mode = describeVideoMode(videoMode);
  if (!mode) return {false, "the screen is not in a graphics mode"};
  PrintArea area = chartArea(*mode);
  area.y1 = picture.heightPx - 1;
  // A taller picture keeps the chart's 6 inches across, which every model's line holds beside
  // the inch from the paper's edge, and its shape: it prints shorter down the page.
  area.height = 600;
  area.width = mulDivRounded(800, mode->heightPx, picture.heightPx);
  return printPicture(chartJob(model, name), picture, videoMode, area, output);
}

bool printCommand(ParallelStatusReader readStatus, const PrinterChoice& printer,
                  const ChartStatusLine& status) {
  for (;;) {
    const auto problem = checkPrinter(printer.port, readStatus);
    // A port without a device here will never be ready: the user is told how to print.
    const std::string hint = pc::missingDeviceHint(printer.port);
    if (!problem) {
      const PrintResult result = printChart(printer);
      if (!result.ok)
        status.show((hint.empty() ? "Printing failed: " + result.failure : hint).c_str());
      return true;
    }
    const std::string message(*problem);
    for (int i = 0; i < flashes; ++i) {
      status.show(" ");
      pc::delay(blankMs);
      status.show(message.c_str());
      pc::delay(messageMs);
    }
    status.show("Please correct and try again.");
    pc::delay(adviceMs);
    if (!hint.empty()) {
      status.show(hint.c_str());
      pc::delay(hintMs);
    }
    status.showStandingMessage();
    int key = pc::getch();
    if (key == 0) key = pc::getch();
    if (key != 'P' && key != 'p') return false;
  }
}

}  // namespace qb
