#pragma once
// The raster printing engine: turns a rectangle of the graphics screen into the byte stream of
// one printer model and writes it to the chosen output.
//
// The picture is turned by 90 degrees: the screen's width runs down the page, right edge first,
// and its height across the paper, the top edge along the paper's left side. Head printers
// (pinsPerPass above 1) take bands of several dot rows, one column of bits after another; raster
// printers (pinsPerPass 1) take one row of dots at a time, in one plane per colour bit for the
// colour ink-jets. Sizes are in hundredths of an inch; a whole screen counts as 4 wide by 3 high
// whatever its pixel counts.
#include <array>
#include <cstdint>
#include <string>

#include "pc/display.h"
#include "pc/printer_port.h"  // for PrinterOutput

namespace qb {

struct PrintJob {
  int printerModel = 46;        // index into the printer model table
  std::string output = "LPT1";  // a DOS device name or a date file name (pc/printer_port.h)
  bool eject = true;            // send the form feed template after the image
  bool reset = true;            // send the final reset template last
  std::array<std::uint8_t, 16> inkTable{};  // per colour index; non-zero puts ink down
};

// The chart's ink table: colour indexes 0 to 7 no ink, 8 to 15 ink (the chart draws in colours
// 10 to 15 on black).
std::array<std::uint8_t, 16> chartInkTable();

struct PrintArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, either order; clipped to the screen
  int width = 0;   // printed width in hundredths of an inch; 0 follows the height
  int height = 0;  // printed height; 0 follows the width with the screen's aspect
  int left = 0;    // offsets sent through the model's positioning template
  int top = 0;
};

struct PrintResult {
  bool ok = true;
  std::string failure;  // why the job failed, e.g. "cannot write F0916.DAT"
};

// Prints the area of the display's graphics picture in the display's video mode. A failure
// (the output cannot be opened or written, a template names an unknown format, the screen is not
// in a graphics mode the engine knows) is reported in the result; a job that fails after it
// started still runs to its end and writes nothing more.
PrintResult printScreen(const PrintJob& job, const pc::Display& display, const PrintArea& area);
// The same job written to an output already open; job.output only names it in a failure.
PrintResult printScreen(const PrintJob& job, const pc::Display& display, const PrintArea& area,
                        pc::PrinterOutput& device);
// The same job for a picture held in memory, as wide as the screen of the video mode but as tall
// as it is (a chart with a band below it): it prints as the screen would show the same pixels.
PrintResult printPicture(const PrintJob& job, const pc::Framebuffer& picture, int videoMode,
                         const PrintArea& area, pc::PrinterOutput& device);

}  // namespace qb
