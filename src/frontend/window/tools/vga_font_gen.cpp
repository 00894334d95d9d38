// Build-time tool: turns an 8x16 PC console font (PSF, gzip-compressed, with a Unicode table)
// into C++ data in code page 437 order, so that the window needs no font file at run time.
//
//   vga_font_gen FONT.psf.gz OUT.cpp
//
// Each CP437 byte is looked up by its Unicode glyph through the font's Unicode table; a byte the
// font cannot show fails the build rather than drawing a wrong glyph.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/graphics/tools/psf_font.h"

namespace {

using pc::fonttools::PsfFont;

constexpr int glyphRows = 16;

bool writeSource(const char* path, const PsfFont& font, std::string& error) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) {
    error = std::string("cannot write ") + path;
    return false;
  }
  std::fprintf(out,
               "// Generated at build time from a console font; do not edit.\n"
               "#include \"frontend/window/private/vga_font.h\"\n\n"
               "namespace qb::window {\n\n"
               "const std::array<Glyph, 256> vgaFont = {{\n");
  bool ok = true;
  for (int ch = 0; ch < 256; ++ch) {
    char32_t c = pc::cp437ToUnicode(static_cast<std::uint8_t>(ch));
    const std::uint8_t* rows = nullptr;
    static const std::uint8_t blank[glyphRows] = {};
    if (c == 0) {
      rows = blank;  // byte 0 shows as a blank cell
    } else {
      rows = font.glyphFor(c);
      // The no-break space looks like a space where a font leaves it out.
      if (!rows && c == 0x00A0) rows = font.glyphFor(U' ');
      if (!rows) {
        error += (error.empty() ? "no glyph for CP437 bytes" : "") + std::string(" ") +
                 std::to_string(ch);
        ok = false;
        continue;
      }
    }
    std::fprintf(out, "    {{");
    for (int r = 0; r < glyphRows; ++r)
      std::fprintf(out, "0x%02X%s", rows[r], r + 1 < glyphRows ? ", " : "");
    std::fprintf(out, "}},  // %d\n", ch);
  }
  std::fprintf(out, "}};\n\n}  // namespace qb::window\n");
  ok = std::fclose(out) == 0 && ok;
  if (!ok && error.empty()) error = std::string("cannot write ") + path;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vga_font_gen FONT.psf.gz OUT.cpp\n");
    return 2;
  }
  std::string error;
  try {
    PsfFont font = pc::fonttools::readPsfFont(argv[1]);
    if (font.height != glyphRows)
      error = std::string(argv[1]) + ": not an 8x16 font";
    else if (font.glyphOfChar.empty())
      error = std::string(argv[1]) + ": the font has no Unicode table";
    else if (!writeSource(argv[2], font, error))
      error = std::string(argv[1]) + ": " + error;
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) {
    std::fprintf(stderr, "vga_font_gen: %s\n", error.c_str());
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
