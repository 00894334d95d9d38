#pragma once
// The command template language of the printer table.
//
// A template is a byte string ending in FFh. Every byte stands for itself except a
// placeholder, which runs from "<" to the next ">": "<", a value letter V, a format letter F,
// then anything up to ">" (skipped). V and F are read without regard to case.
//
//   V  C columns of the band or line   W data bytes of it   P = W x bitsPerByte / pinsPerPass
//      H, R horizontal dpi   V vertical dpi   X, Y the positions set by positioning
//      U the screen's colour bits (also sets the colour planes of a raster line)
//      S action: "W" for the last plane of a line, else "V"
//      T action: the colour palette    Z action: the colour configuration block
//      any other character: its own code
//   F  0, A or ">" decimal   1..5 decimal with at least that many digits   C low byte
//      H high then low byte   L low then high byte   F that many line feeds
//      any other: nothing is sent and the expansion reports failure
#include <cstdint>

#include "print/printer_models.h"

namespace qb {

// a x b / c, rounded to the nearest integer with halves upwards; c > 0.
std::int32_t mulDivRounded(std::int32_t a, std::int32_t b, std::int32_t c);

// Where expanded bytes go: the print job's output buffer, or a test's vector.
class ByteSink {
 public:
  virtual void sendByte(std::uint8_t value) = 0;

 protected:
  ~ByteSink() = default;
};

// The values placeholders read, kept by the job and updated as it runs.
struct TemplateValues {
  int columns = 0;        // C
  int dataBytes = 0;      // W
  int x = 0;              // X, set by positioning
  int y = 0;              // Y, set by positioning
  int colourBits = 0;     // U
  int planes = 1;         // planes of a raster line; expanding U sets it to colourBits
  bool lastPlane = true;  // S sends "W" when set, else "V"
};

// Sends the template to out with its placeholders replaced. Returns false when a placeholder
// had an unrecognised format letter: that placeholder sends nothing, the rest is still sent,
// and the caller marks its job failed.
bool expandTemplate(const PrinterModel& model, const char* tmpl, TemplateValues& values,
                    ByteSink& out);

// Sends the model's positioning template for offsets left and top (hundredths of an inch).
// Each "||"-separated segment is [blanks][n][:]body, n in printer units per inch; a "<X"
// placeholder in the body sets values.x = n x left / 100, "<Y" values.y = n x top / 100, and
// the body is sent only when that value (n for a body without placeholders, 0 for any other
// placeholder) is not 0. Nothing at all is sent when left + top is 0. Returns false as
// expandTemplate does.
bool sendPositioning(const PrinterModel& model, int left, int top, TemplateValues& values,
                     ByteSink& out);

}  // namespace qb
