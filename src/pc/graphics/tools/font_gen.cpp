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
#include <zlib.h>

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

namespace {

using Glyph = std::vector<std::uint8_t>;  // 8 rows, bit 7 the leftmost pixel

std::vector<std::uint8_t> readGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> data;
  std::uint8_t buffer[16384];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  gzclose(file);
  if (n < 0) throw std::runtime_error("cannot read " + path);
  return data;
}

struct Psf {
  std::vector<Glyph> glyphs;
  std::vector<std::vector<char32_t>> unicode;  // per glyph; empty without a table
};

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence of a PSF2 table; returns the code point and advances `at`.
char32_t utf8At(const std::vector<std::uint8_t>& d, std::size_t& at) {
  std::uint8_t b = d[at++];
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = extra ? b & (0x3F >> extra) : b;
  for (int i = 0; i < extra && at < d.size(); ++i) c = c << 6 | (d[at++] & 0x3F);
  return c;
}

Psf readPsf(const std::string& path) {
  std::vector<std::uint8_t> d = readGzip(path);
  Psf psf;
  std::size_t count, height, start;
  bool psf2 = d.size() > 32 && le32(d, 0) == 0x864AB572;
  bool hasTable;
  if (psf2) {
    start = le32(d, 8);
    hasTable = le32(d, 12) & 1;
    count = le32(d, 16);
    height = le32(d, 24);
    if (le32(d, 20) != height || le32(d, 28) != 8)
      throw std::runtime_error(path + ": not 8 px wide");
  } else if (d.size() > 4 && d[0] == 0x36 && d[1] == 0x04) {
    start = 4;
    hasTable = d[2] & 2;
    count = d[2] & 1 ? 512 : 256;
    height = d[3];
  } else {
    throw std::runtime_error(path + ": not a PSF font");
  }
  if (height != 8) throw std::runtime_error(path + ": not 8 px high");
  if (d.size() < start + count * 8) throw std::runtime_error(path + ": truncated");
  for (std::size_t g = 0; g < count; ++g) {
    psf.glyphs.emplace_back(d.begin() + start + g * 8, d.begin() + start + g * 8 + 8);
  }
  if (!hasTable) return psf;
  psf.unicode.resize(count);
  std::size_t at = start + count * 8;
  for (std::size_t g = 0; g < count && at < d.size();) {
    if (psf2) {
      std::uint8_t b = d[at];
      if (b == 0xFF) {
        ++g;
        ++at;
        continue;
      }
      if (b == 0xFE) {
        ++at;
        continue;
      }  // a combining sequence follows: its parts are kept too
      psf.unicode[g].push_back(utf8At(d, at));
    } else {
      if (at + 1 >= d.size()) break;
      char32_t v = d[at] | d[at + 1] << 8;
      at += 2;
      if (v == 0xFFFF) {
        ++g;
        continue;
      }
      if (v != 0xFFFE) psf.unicode[g].push_back(v);
    }
  }
  return psf;
}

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

const Glyph* findGlyph(const Psf& psf, char32_t u) {
  for (std::size_t g = 0; g < psf.unicode.size(); ++g) {
    for (char32_t v : psf.unicode[g]) {
      if (v == u) return &psf.glyphs[g];
    }
  }
  return nullptr;
}

std::vector<Glyph> cp437Glyphs(const Psf& primary, const Psf& fallback) {
  std::map<char32_t, int> fallbackIndex;
  for (int i = 255; i >= 0; --i) fallbackIndex[cp865ToUnicode(static_cast<std::uint8_t>(i))] = i;
  std::vector<Glyph> out;
  for (int ch = 0; ch < 256; ++ch) {
    char32_t u = pc::cp437ToUnicode(static_cast<std::uint8_t>(ch));
    if (u == 0 || u == 0x20) {
      out.emplace_back(8, 0);
      continue;
    }
    const Glyph* g = findGlyph(primary, u);
    if (!g) {
      auto it = fallbackIndex.find(u);
      if (it == fallbackIndex.end() ||
          static_cast<std::size_t>(it->second) >= fallback.glyphs.size()) {
        char text[64];
        std::snprintf(text, sizeof text, "no glyph for CP437 0x%02X (U+%04X)", ch, unsigned(u));
        throw std::runtime_error(text);
      }
      g = &fallback.glyphs[it->second];
    }
    out.push_back(*g);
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
    std::vector<Glyph> bitmap = cp437Glyphs(readPsf(argv[2]), readPsf(argv[3]));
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
