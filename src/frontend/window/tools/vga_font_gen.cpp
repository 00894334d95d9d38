// Build-time tool: turns an 8x16 PC console font (PSF1, gzip-compressed, with a Unicode table)
// into C++ data in code page 437 order, so that the window needs no font file at run time.
//
//   vga_font_gen FONT.psf.gz OUT.cpp
//
// Each CP437 byte is looked up by its Unicode glyph through the font's Unicode table; a byte the
// font cannot show fails the build rather than drawing a wrong glyph.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "pc/cp437.h"

namespace {

constexpr int glyphRows = 16;

bool readGzip(const char* path, std::vector<std::uint8_t>& out) {
  gzFile in = gzopen(path, "rb");
  if (!in) return false;
  std::uint8_t buffer[16384];
  int n;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  bool ok = n == 0;
  gzclose(in);
  return ok;
}

struct Font {
  std::vector<std::uint8_t> bitmaps;    // glyphCount * glyphRows bytes
  std::map<char32_t, int> glyphOfChar;  // from the Unicode table
};

// PSF1: magic 36 04, mode (bit 0: 512 glyphs, bit 1: Unicode table), bytes per glyph; then the
// bitmaps; then per glyph 16-bit code points up to FFFF, with FFFE opening sequences we skip.
bool parsePsf1(const std::vector<std::uint8_t>& data, Font& font, std::string& error) {
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    error = "not a PSF1 font";
    return false;
  }
  int mode = data[2], charSize = data[3];
  if (charSize != glyphRows) {
    error = "not an 8x16 font";
    return false;
  }
  if (!(mode & 0x02)) {
    error = "the font has no Unicode table";
    return false;
  }
  std::size_t count = (mode & 0x01) ? 512 : 256;
  std::size_t tableAt = 4 + count * glyphRows;
  if (data.size() < tableAt) {
    error = "the font is truncated";
    return false;
  }
  font.bitmaps.assign(data.begin() + 4, data.begin() + static_cast<long>(tableAt));
  std::size_t glyph = 0;
  bool inSequence = false;
  for (std::size_t i = tableAt; i + 1 < data.size() && glyph < count; i += 2) {
    char32_t c = data[i] | (data[i + 1] << 8);
    if (c == 0xFFFF) {
      ++glyph;
      inSequence = false;
    } else if (c == 0xFFFE) {
      inSequence = true;
    } else if (!inSequence) {
      font.glyphOfChar.emplace(c, static_cast<int>(glyph));
    }
  }
  return true;
}

bool writeSource(const char* path, const Font& font, std::string& error) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) {
    error = std::string("cannot write ") + path;
    return false;
  }
  std::fprintf(out,
               "// Generated at build time from a console font; do not edit.\n"
               "#include \"frontend/window/vga_font.h\"\n\n"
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
      auto it = font.glyphOfChar.find(c);
      // The no-break space looks like a space where a font leaves it out.
      if (it == font.glyphOfChar.end() && c == 0x00A0) it = font.glyphOfChar.find(U' ');
      if (it == font.glyphOfChar.end()) {
        error += (error.empty() ? "no glyph for CP437 bytes" : "") + std::string(" ") +
                 std::to_string(ch);
        ok = false;
        continue;
      }
      rows = &font.bitmaps[static_cast<std::size_t>(it->second) * glyphRows];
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
  std::vector<std::uint8_t> data;
  if (!readGzip(argv[1], data)) {
    std::fprintf(stderr, "vga_font_gen: cannot read %s\n", argv[1]);
    return 1;
  }
  Font font;
  std::string error;
  if (!parsePsf1(data, font, error) || !writeSource(argv[2], font, error)) {
    std::fprintf(stderr, "vga_font_gen: %s: %s\n", argv[1], error.c_str());
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
