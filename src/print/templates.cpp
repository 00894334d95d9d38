/*
 * Expands the printer table's command templates into bytes for a ByteSink. expandTemplate finds
 * the end of a template and hands it to expandRange, which copies literal bytes and replaces
 * placeholders with values from TemplateValues. sendPositioning does the same segment by segment,
 * after storing the x and y it computes there. The values are shared with the caller and run both
 * ways, since expanding U changes the plane count. A bad format letter does not stop the expansion
 * but makes the result false.
 */
#include "print/templates.h"

#include <array>
#include <cassert>

namespace qb {

namespace {

constexpr std::uint8_t esc = 0x1B;

// Red, green and blue of colour indexes 0 to 7, sent by the palette action; 8 to 15 repeat them.
constexpr std::uint8_t palette[8][3] = {
    {90, 88, 85}, {5, 6, 36},   {30, 53, 16}, {12, 39, 73},
    {53, 8, 14},  {65, 19, 43}, {89, 85, 19}, {4, 4, 6},
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void sendDecimal(std::int32_t n, int minDigits, ByteSink& out) {
  char digits[12];
  int count = 0;
  // Negative values are sent as 0. The digits are collected lowest first and sent in reverse.
  auto rest = static_cast<std::uint32_t>(n < 0 ? 0 : n);
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  // With minDigits 3 the value 7 goes out as 007; longer numbers are not cut.
  for (int i = count; i < minDigits; ++i) out.sendByte('0');
  while (count > 0) out.sendByte(static_cast<std::uint8_t>(digits[--count]));
}

void sendEscStarV(ByteSink& out) {
  out.sendByte(esc);
  out.sendByte('*');
  out.sendByte('v');
}

// Each index takes four sequences, the components first and the index last: index 0 gives
// ESC*v90A, ESC*v88B, ESC*v85C and ESC*v0I.
void sendPalette(ByteSink& out) {
  for (int index = 0; index < 16; ++index) {
    for (int component = 0; component < 3; ++component) {
      sendEscStarV(out);
      sendDecimal(palette[index % 8][component], 1, out);
      out.sendByte(static_cast<std::uint8_t>('A' + component));
    }
    sendEscStarV(out);
    sendDecimal(index, 1, out);
    out.sendByte('I');
  }
}

void sendConfiguration(int colourBits, ByteSink& out) {
  constexpr std::uint16_t words[6] = {0x005A, 0x0058, 0x0055, 0x0004, 0x0004, 0x0006};
  for (std::uint8_t b : {std::uint8_t{0}, std::uint8_t{0}, static_cast<std::uint8_t>(colourBits),
                         std::uint8_t{8}, std::uint8_t{8}, std::uint8_t{8}}) {
    out.sendByte(b);
  }
  // High byte first whatever the host's byte order. With the six single bytes above, the block is
  // 18 bytes long.
  for (std::uint16_t w : words) {
    out.sendByte(static_cast<std::uint8_t>(w >> 8));
    out.sendByte(static_cast<std::uint8_t>(w & 0xFF));
  }
}

// Sends value n in format f; false for an unknown format.
bool sendFormatted(std::int32_t n, char f, ByteSink& out) {
  switch (f) {
    case '0':
    case 'A':
    case '>':
      sendDecimal(n, 1, out);
      return true;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
      sendDecimal(n, f - '0', out);
      return true;
    case 'C':
      out.sendByte(static_cast<std::uint8_t>(n & 0xFF));
      return true;
    case 'H':
      out.sendByte(static_cast<std::uint8_t>((n >> 8) & 0xFF));
      out.sendByte(static_cast<std::uint8_t>(n & 0xFF));
      return true;
    case 'L':
      out.sendByte(static_cast<std::uint8_t>(n & 0xFF));
      out.sendByte(static_cast<std::uint8_t>((n >> 8) & 0xFF));
      return true;
    case 'F':
      // A count of zero or below sends nothing and still succeeds.
      for (std::int32_t i = 0; i < n; ++i) out.sendByte(0x0A);
      return true;
    default:
      return false;
  }
}

// Expands the bytes [p, end) of a template.
bool expandRange(const PrinterModel& model, const char* p, const char* end, TemplateValues& values,
                 ByteSink& out) {
  bool ok = true;
  while (p < end) {
    if (*p != '<') {
      out.sendByte(static_cast<std::uint8_t>(*p++));
      continue;
    }
    if (++p >= end) break;
    const char v = upper(*p++);
    // The format is looked at but not consumed, so in "<C>" the closing ">" is itself the format
    // and means decimal.
    const char f = p < end ? upper(*p) : '>';
    // The placeholder ends at its ">", which may be the format position itself.
    while (p < end && *p != '>') ++p;
    if (p < end) ++p;

    std::int32_t n = 0;
    switch (v) {
      case 'C':
        n = values.columns;
        break;
      case 'W':
        n = values.dataBytes;
        break;
      case 'P':
        // For example, 60 bytes of 8 bits with 24 pins per pass make 60 x 8 / 24 = 20.
        n = mulDivRounded(values.dataBytes, model.bitsPerByte, model.pinsPerPass);
        break;
      case 'H':
      case 'R':
        n = model.horizontalDpi;
        break;
      case 'V':
        n = model.verticalDpi;
        break;
      case 'X':
        n = values.x;
        break;
      case 'Y':
        n = values.y;
        break;
      case 'U':
        n = values.colourBits;
        values.planes = values.colourBits;
        break;
      case 'S':
        // The actions S, T and Z send their own bytes and ignore the format letter, so they skip
        // sendFormatted.
        out.sendByte(values.lastPlane ? 'W' : 'V');
        continue;
      case 'T':
        sendPalette(out);
        continue;
      case 'Z':
        sendConfiguration(values.colourBits, out);
        continue;
      default:
        // This also gives a way to send a literal "<": "<<C>" takes its code, 60, and sends it as
        // one byte.
        n = static_cast<unsigned char>(v);
        break;
    }
    if (!sendFormatted(n, f, out)) ok = false;
  }
  return ok;
}

// Templates may hold 00h, so only the FFh byte ends one.
const char* templateStop(const char* tmpl) {
  while (*tmpl != templateEnd) ++tmpl;
  return tmpl;
}

bool startsSeparator(const char* p, const char* stop) {
  return p + 1 < stop && p[0] == '|' && p[1] == '|';
}

}  // namespace

std::int32_t mulDivRounded(std::int32_t a, std::int32_t b, std::int32_t c) {
  assert(c > 0);
  // floor(a*b/c + 1/2) as floor((2ab + c) / 2c), exact for negative products too.
  const std::int64_t num = 2 * static_cast<std::int64_t>(a) * b + c;
  const std::int64_t den = 2 * static_cast<std::int64_t>(c);
  std::int64_t q = num / den;
  // Division truncates towards zero, so an inexact negative quotient is lowered by one: -5 x 1 / 3
  // gives -7 / 6, which truncates to -1 and becomes -2.
  if (num % den != 0 && num < 0) --q;
  return static_cast<std::int32_t>(q);
}

bool expandTemplate(const PrinterModel& model, const char* tmpl, TemplateValues& values,
                    ByteSink& out) {
  return expandRange(model, tmpl, templateStop(tmpl), values, out);
}

bool sendPositioning(const PrinterModel& model, int left, int top, TemplateValues& values,
                     ByteSink& out) {
  if (left + top == 0) return true;
  const char* p = model.templateFor(TemplateRole::positioning);
  const char* const stop = templateStop(p);
  bool ok = true;
  while (p < stop) {
    const char* segmentEnd = p;
    while (segmentEnd < stop && !startsSeparator(segmentEnd, stop)) ++segmentEnd;
    while (p < segmentEnd && *p == ' ') ++p;
    std::int32_t unitsPerInch = 0;
    while (p < segmentEnd && *p >= '0' && *p <= '9') {
      unitsPerInch = unitsPerInch * 10 + (*p++ - '0');
    }
    if (p < segmentEnd && *p == ':') ++p;

    // A body without placeholders is judged by its number alone, so one with no number, or with 0,
    // is not sent.
    std::int32_t value = unitsPerInch;
    for (const char* q = p; q < segmentEnd; ++q) {
      if (*q != '<') continue;
      if (q + 1 < segmentEnd && q[1] == 'X') {
        // With 300 units per inch and left 150, x = 300 x 150 / 100 = 450. It is stored before the
        // body is expanded because expandRange reads it from values.
        values.x = mulDivRounded(unitsPerInch, left, 100);
        value = values.x;
      } else if (q + 1 < segmentEnd && q[1] == 'Y') {
        values.y = mulDivRounded(unitsPerInch, top, 100);
        value = values.y;
      } else {
        value = 0;
      }
      while (q + 1 < segmentEnd && q[1] != '>') ++q;  // to the placeholder's end
    }
    // When a body has several placeholders, the last one decides whether it is sent.
    if (value != 0 && !expandRange(model, p, segmentEnd, values, out)) ok = false;
    p = segmentEnd < stop ? segmentEnd + 2 : stop;
  }
  return ok;
}

}  // namespace qb
