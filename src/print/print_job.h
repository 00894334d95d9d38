#pragma once
// Printing the chart: the 'P' command of the chart's key loop and the one job it runs, the
// whole chart screen 8 inches wide on the model and output chosen in the printer dialog.
#include <string_view>

#include "chart/chart.h"          // for ChartStatusLine
#include "pc/printer_port.h"      // for PrinterOutput
#include "print/printer_check.h"  // for ParallelStatusReader
#include "print/printer_choice.h"
#include "print/raster_engine.h"  // for PrintResult

namespace qb {

// The chart's print command, on the printer's model and output. When the output is ready it prints
// the chart and returns true (the chart goes on); a job that fails says why on the chart's status
// line ("Printing failed: cannot write F0916.DAT") and the chart stays. When a parallel printer is
// not ready the status line flashes the reason five times, asks "Please correct and try again." and
// waits for a key: 'P' checks again, any other key returns false (the user leaves the chart). For
// an extended key its scan code is the key, so Down (80, the code of 'P') checks again too.
bool printCommand(ParallelStatusReader readStatus, const PrinterChoice& printer,
                  const ChartStatusLine& status);

// The chart print on the printer's model and output; needs the chart on the screen.
PrintResult printChart(const PrinterChoice& printer);
// The same job for a model and a picture as wide as the screen of the video mode and as tall as
// it is (the chart, or the chart with a band below it), written to an output already open:
// 6 inches across the paper as the chart, and down the page in the picture's shape (8 inches
// for the screen's height, less for a taller picture); `name` names it in a failure.
PrintResult printChart(int model, pc::PrinterOutput& output, std::string_view name,
                       const pc::Framebuffer& picture, int videoMode);

}  // namespace qb
