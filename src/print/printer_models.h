#pragma once
// The built-in table of 124 printer models: how each one takes graphics (dots per inch, bits
// per data byte, pins per pass), how its data bytes are coded, and the nine command templates
// the raster engine sends around and between the picture. Models are looked up by index only;
// the index is what the profile stores, so the order of the table never changes.
#include <array>
#include <cstdint>
#include <string_view>

namespace qb {

// The templates of a model, in the order of this enum. Each is a byte string ending in FFh
// (so 00h can be part of a command); see templates.h for the placeholders.
enum class TemplateRole : int {
  setUp,        // T0: once, first: reset, resolution and colour set-up
  endOfJob,     // T1: once, after the form feed
  graphicsOn,   // T2: once, before the image
  graphicsOff,  // T3: once, after the image
  lineStart,    // T4: before each band or raster line
  lineEnd,      // T5: after each band or raster line
  formFeed,     // T6: after T3 when the job ejects the page
  positioning,  // T7: moves the image away from the paper's corner ("||"-separated segments)
  finalReset,   // T8: last, when the job resets the printer
};
inline constexpr int templateCount = 9;
inline constexpr char templateEnd = '\xFF';

struct PrinterModel {
  std::array<char, 25> name;  // 24 characters, blank-padded, then NUL
  std::uint8_t colourPasses;  // 2 black; 8 the colour head printer; 16 the colour ink-jets
  std::uint8_t reverseBits;   // non-zero: a data byte is sent with its bit order reversed
  std::uint8_t shift;         // data byte shifted left by this many bits
  std::uint8_t orMask;        // OR-ed into a data byte
  std::uint8_t addValue;      // added to a data byte after the OR
  std::uint8_t doubledByte;   // a coded data byte equal to this non-zero value is sent twice
  std::uint8_t bitsPerByte;   // data bits per byte sent: 8, 7 or 6
  std::uint8_t pinsPerPass;   // printer rows per band; 1 for line-by-line raster printers
  std::uint16_t horizontalDpi;
  std::uint16_t verticalDpi;
  std::array<const char*, templateCount> templates;  // each ends in templateEnd

  const char* templateFor(TemplateRole role) const { return templates[static_cast<int>(role)]; }
  // The name without its padding, as the status line shows it.
  std::string_view trimmedName() const;
};

inline constexpr int printerModelCount = 124;

// The model at index (0 to 123).
const PrinterModel& printerModelAt(int index);

}  // namespace qb
