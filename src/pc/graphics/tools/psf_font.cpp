#include "pc/graphics/tools/psf_font.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

#include "pc/utf8.h"

namespace pc::fonttools {

namespace {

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

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Fills the character map glyph by glyph; the two versions differ only in how they write the
// entries.
class TableReader {
 public:
  TableReader(PsfFont& font, std::size_t glyphs) : font_(font), glyphs_(glyphs) {}

  // A lone character is what the glyph shows; a sequence's parts (a letter and its combining
  // marks) are not.
  void add(char32_t c) {
    if (!inSequence_) font_.glyphOfChar.emplace(c, glyph_);
  }
  void startSequence() { inSequence_ = true; }
  void endGlyph() {
    ++glyph_;
    inSequence_ = false;
  }
  bool done() const { return glyph_ >= glyphs_; }

 private:
  PsfFont& font_;
  std::size_t glyphs_;
  std::size_t glyph_ = 0;
  bool inSequence_ = false;
};

// PSF1 entries are 16-bit: FFFF ends a glyph's list, FFFE opens its sequences.
void readPsf1Table(const std::vector<std::uint8_t>& d, std::size_t at, TableReader& table) {
  for (; at + 1 < d.size() && !table.done(); at += 2) {
    char32_t v = d[at] | d[at + 1] << 8;
    if (v == 0xFFFF) {
      table.endGlyph();
    } else if (v == 0xFFFE) {
      table.startSequence();
    } else {
      table.add(v);
    }
  }
}

// PSF2 entries are UTF-8: byte FF ends a glyph's list, FE opens its sequences.
void readPsf2Table(const std::vector<std::uint8_t>& d, std::size_t at, TableReader& table,
                   const std::string& path) {
  while (at < d.size() && !table.done()) {
    if (d[at] == 0xFF) {
      table.endGlyph();
      ++at;
    } else if (d[at] == 0xFE) {
      table.startSequence();
      ++at;
    } else {
      std::string_view rest(reinterpret_cast<const char*>(d.data() + at), d.size() - at);
      Utf8Char c = decodeUtf8(rest);
      if (!c.valid) throw std::runtime_error(path + ": Unicode table is not UTF-8");
      table.add(c.code);
      at += c.length;
    }
  }
}

}  // namespace

const std::uint8_t* PsfFont::glyphFor(char32_t c) const {
  auto it = glyphOfChar.find(c);
  return it == glyphOfChar.end() ? nullptr : glyph(it->second);
}

PsfFont readPsfFont(const std::string& path) {
  std::vector<std::uint8_t> d = readGzip(path);
  PsfFont font;
  std::size_t count, start;
  bool hasTable;
  bool psf2 = d.size() > 32 && le32(d, 0) == 0x864AB572;
  if (psf2) {
    start = le32(d, 8);
    hasTable = le32(d, 12) & 1;
    count = le32(d, 16);
    font.height = le32(d, 24);
    if (le32(d, 20) != font.height || le32(d, 28) != 8)
      throw std::runtime_error(path + ": not 8 px wide");
  } else if (d.size() > 4 && d[0] == 0x36 && d[1] == 0x04) {
    start = 4;
    hasTable = d[2] & 2;
    count = d[2] & 1 ? 512 : 256;
    font.height = d[3];
  } else {
    throw std::runtime_error(path + ": not a PSF font");
  }
  if (font.height == 0 || d.size() < start || (d.size() - start) / font.height < count)
    throw std::runtime_error(path + ": truncated");
  const std::size_t tableAt = start + count * font.height;
  font.bitmaps.assign(d.begin() + static_cast<long>(start), d.begin() + static_cast<long>(tableAt));
  if (!hasTable) return font;
  TableReader table(font, count);
  if (psf2) {
    readPsf2Table(d, tableAt, table, path);
  } else {
    readPsf1Table(d, tableAt, table);
  }
  return font;
}

}  // namespace pc::fonttools
