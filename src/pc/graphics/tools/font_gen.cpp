// Build-time generator of the graphics fonts as C++ data, so that the program reads no font file
// at run time.
//
//   font_gen OUT.cpp BITMAP.psf.gz FALLBACK.psf.gz TRIPLEX.jhf SANS.jhf SMALL.jhf
//
// BITMAP is an 8x8 console font with a Unicode table; every CP437 character is looked up there
// through its Unicode equivalent. No 8x8 console font with a table covers all of CP437 (Greek,
// mathematics, mixed single/double box lines are missing), so FALLBACK, an 8x8 font without a
// table laid out in code page 865 order (CP437 but for three positions), fills the gaps.
// The stroke fonts are Hershey .jhf files covering ASCII 32..126, one glyph per line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/graphics/tools/psf_font.h"

namespace {

using pc::fonttools::PsfFont;
using Glyph = std::vector<std::uint8_t>;  // 8 rows, bit 7 the leftmost pixel

// Code page 865 differs from 437 at three positions only.
char32_t cp865ToUnicode(std::uint8_t ch) {
  switch (ch) {
    case 0x9B:
      return 0x00F8;
    case 0x9D:
      return 0x00D8;
    case 0xAF:
      return 0x00A4;
    default:
      return pc::cp437ToUnicode(ch);
  }
}

PsfFont read8x8(const std::string& path) {
  PsfFont font = pc::fonttools::readPsfFont(path);
  if (font.height != 8) throw std::runtime_error(path + ": not 8 px high");
  return font;
}

std::vector<Glyph> cp437Glyphs(const PsfFont& primary, const PsfFont& fallback) {
  std::map<char32_t, int> fallbackIndex;
  for (int i = 255; i >= 0; --i) fallbackIndex[cp865ToUnicode(static_cast<std::uint8_t>(i))] = i;
  std::vector<Glyph> out;
  for (int ch = 0; ch < 256; ++ch) {
    char32_t u = pc::cp437ToUnicode(static_cast<std::uint8_t>(ch));
    if (u == 0 || u == 0x20) {
      out.emplace_back(8, 0);
      continue;
    }
    const std::uint8_t* g = primary.glyphFor(u);
    if (!g) {
      auto it = fallbackIndex.find(u);
      if (it == fallbackIndex.end() ||
          static_cast<std::size_t>(it->second) >= fallback.glyphCount()) {
        char text[64];
        std::snprintf(text, sizeof text, "no glyph for CP437 0x%02X (U+%04X)", ch, unsigned(u));
        throw std::runtime_error(text);
      }
      g = fallback.glyph(static_cast<std::size_t>(it->second));
    }
    out.emplace_back(g, g + 8);
  }
  return out;
}

struct StrokeGlyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // pen-up as {penUp, penUp}
};
constexpr int penUp = -128;

std::vector<StrokeGlyph> readHershey(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<StrokeGlyph> glyphs;
  std::string line;
  while (std::getline(in, line) && glyphs.size() < 95) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 10) throw std::runtime_error(path + ": short glyph line");
    int pairs = std::stoi(line.substr(5, 3));
    // A record longer than one line continues on the next ones.
    while (static_cast<int>(line.size()) < 8 + 2 * pairs) {
      std::string more;
      if (!std::getline(in, more)) throw std::runtime_error(path + ": truncated glyph");
      if (!more.empty() && more.back() == '\r') more.pop_back();
      line += more;
    }
    StrokeGlyph g;
    g.left = line[8] - 'R';
    g.right = line[9] - 'R';
    for (int i = 1; i < pairs; ++i) {
      char x = line[8 + 2 * i], y = line[9 + 2 * i];
      if (x == ' ' && y == 'R') {
        g.points.push_back({penUp, penUp});
      } else {
        g.points.push_back({x - 'R', y - 'R'});
      }
    }
    // One glyph of the triplex data ('J') has no width; give it its ink plus the usual margin.
    if (g.right <= g.left) {
      int minX = 1000, maxX = -1000;
      for (auto [x, y] : g.points) {
        if (x == penUp) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
      if (minX <= maxX) {
        g.left = minX - 3;
        g.right = maxX + 3;
      }
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() != 95) throw std::runtime_error(path + ": fewer than 95 glyphs");
  return glyphs;
}

int extremeY(const StrokeGlyph& g, bool lowest) {
  int best = lowest ? -1000 : 1000;
  for (auto [x, y] : g.points) {
    if (x == penUp) continue;
    best = lowest ? std::max(best, y) : std::min(best, y);
  }
  return best;
}

void writeStrokeFont(std::ostream& out, const std::string& name,
                     const std::vector<StrokeGlyph>& glyphs) {
  out << "constexpr std::int8_t " << name << "Points[] = {";
  std::ostringstream table;
  int offset = 0, column = 0;
  for (const StrokeGlyph& g : glyphs) {
    table << "    {" << g.left << ", " << g.right << ", " << offset << ", " << g.points.size()
          << "},\n";
    for (auto [x, y] : g.points) {
      out << (column++ % 12 ? " " : "\n    ") << x << ", " << y << ",";
    }
    offset += static_cast<int>(g.points.size());
  }
  out << "\n};\nconstexpr StrokeGlyph " << name << "Glyphs[] = {\n" << table.str() << "};\n";
  // Metrics from the glyphs themselves: cap top and baseline of 'H', lowest point of 'p'.
  const StrokeGlyph& h = glyphs['H' - 32];
  out << "constexpr StrokeFont " << name << "{" << name << "Glyphs, " << name << "Points, "
      << extremeY(h, false) << ", " << extremeY(h, true) << ", " << extremeY(glyphs['p' - 32], true)
      << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: %s OUT.cpp BITMAP.psf.gz FALLBACK.psf.gz TRIPLEX.jhf SANS.jhf SMALL.jhf\n",
                 argv[0]);
    return 2;
  }
  try {
    std::vector<Glyph> bitmap = cp437Glyphs(read8x8(argv[2]), read8x8(argv[3]));
    std::ostringstream out;
    out << "// Generated by font_gen from Debian's console and Hershey fonts; do not edit.\n"
           "#include \"pc/graphics/private/fonts.h\"\n\nnamespace pc::bgi::fonts {\n\nnamespace "
           "{\n\n";
    const char* names[3] = {"triplexFont", "sansSerifFont", "smallFont"};
    for (int i = 0; i < 3; ++i) writeStrokeFont(out, names[i], readHershey(argv[4 + i]));
    out << "}  // namespace\n\nconst std::uint8_t bitmap8x8[256][8] = {\n";
    for (const Glyph& g : bitmap) {
      out << "    {";
      for (int r = 0; r < 8; ++r) out << (r ? ", " : "") << int(g[r]);
      out << "},\n";
    }
    out << "};\n\nconst StrokeFont& triplex() { return triplexFont; }\n"
           "const StrokeFont& sansSerif() { return sansSerifFont; }\n"
           "const StrokeFont& small() { return smallFont; }\n\n}  // namespace pc::bgi::fonts\n";
    std::ofstream file(argv[1]);
    file << out.str();
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "font_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
