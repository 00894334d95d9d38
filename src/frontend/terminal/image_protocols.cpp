#include "frontend/terminal/private/image_protocols.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "pc/utf8.h"

namespace qb::terminal {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The 16 colours of the PC's standard text and EGA/VGA palette.
constexpr std::array<Rgb, 16> palette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

int percent(std::uint8_t v) { return (v * 100 + 127) / 255; }

// Appends `count` copies of sixel character `ch`, run-length coded when that is shorter.
void appendRun(std::string& out, char ch, int count) {
  if (count >= 4) {
    out += '!';
    out += std::to_string(count);
    out += ch;
  } else {
    out.append(static_cast<std::size_t>(count), ch);
  }
}

std::string base64(const unsigned char* data, std::size_t size) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    std::uint32_t v = data[i] << 16;
    if (i + 1 < size) v |= data[i + 1] << 8;
    if (i + 2 < size) v |= data[i + 2];
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < size ? digits[(v >> 6) & 63] : '=';
    out += i + 2 < size ? digits[v & 63] : '=';
  }
  return out;
}

// The combining marks that number the rows and columns of kitty placeholder cells, 0 first, as
// runs of consecutive code points (the protocol's own list: marks drawn above, from Unicode 6.0).
struct MarkRun {
  char32_t first, last;
};
constexpr MarkRun markRuns[] = {
    {0x0305, 0x0305},   {0x030D, 0x030E},   {0x0310, 0x0310},   {0x0312, 0x0312},
    {0x033D, 0x033F},   {0x0346, 0x0346},   {0x034A, 0x034C},   {0x0350, 0x0352},
    {0x0357, 0x0357},   {0x035B, 0x035B},   {0x0363, 0x036F},   {0x0483, 0x0487},
    {0x0592, 0x0595},   {0x0597, 0x0599},   {0x059C, 0x05A1},   {0x05A8, 0x05A9},
    {0x05AB, 0x05AC},   {0x05AF, 0x05AF},   {0x05C4, 0x05C4},   {0x0610, 0x0617},
    {0x0657, 0x065B},   {0x065D, 0x065E},   {0x06D6, 0x06DC},   {0x06DF, 0x06E2},
    {0x06E4, 0x06E4},   {0x06E7, 0x06E8},   {0x06EB, 0x06EC},   {0x0730, 0x0730},
    {0x0732, 0x0733},   {0x0735, 0x0736},   {0x073A, 0x073A},   {0x073D, 0x073D},
    {0x073F, 0x0741},   {0x0743, 0x0743},   {0x0745, 0x0745},   {0x0747, 0x0747},
    {0x0749, 0x074A},   {0x07EB, 0x07F1},   {0x07F3, 0x07F3},   {0x0816, 0x0819},
    {0x081B, 0x0823},   {0x0825, 0x0827},   {0x0829, 0x082D},   {0x0951, 0x0951},
    {0x0953, 0x0954},   {0x0F82, 0x0F83},   {0x0F86, 0x0F87},   {0x135D, 0x135F},
    {0x17DD, 0x17DD},   {0x193A, 0x193A},   {0x1A17, 0x1A17},   {0x1A75, 0x1A7C},
    {0x1B6B, 0x1B6B},   {0x1B6D, 0x1B73},   {0x1CD0, 0x1CD2},   {0x1CDA, 0x1CDB},
    {0x1CE0, 0x1CE0},   {0x1DC0, 0x1DC1},   {0x1DC3, 0x1DC9},   {0x1DCB, 0x1DCC},
    {0x1DD1, 0x1DE6},   {0x1DFE, 0x1DFE},   {0x20D0, 0x20D1},   {0x20D4, 0x20D7},
    {0x20DB, 0x20DC},   {0x20E1, 0x20E1},   {0x20E7, 0x20E7},   {0x20E9, 0x20E9},
    {0x20F0, 0x20F0},   {0x2CEF, 0x2CF1},   {0x2DE0, 0x2DFF},   {0xA66F, 0xA66F},
    {0xA67C, 0xA67D},   {0xA6F0, 0xA6F1},   {0xA8E0, 0xA8F1},   {0xAAB0, 0xAAB0},
    {0xAAB2, 0xAAB3},   {0xAAB7, 0xAAB8},   {0xAABE, 0xAABF},   {0xAAC1, 0xAAC1},
    {0xFE20, 0xFE26},   {0x10A0F, 0x10A0F}, {0x10A38, 0x10A38}, {0x1D185, 0x1D189},
    {0x1D1AA, 0x1D1AD}, {0x1D242, 0x1D244},
};

constexpr int markCount() {
  int count = 0;
  for (const MarkRun& run : markRuns) count += static_cast<int>(run.last - run.first) + 1;
  return count;
}
static_assert(markCount() == kittyPlaceholderLimit);

// The mark of row or column `n`.
char32_t placeholderMark(int n) {
  for (const MarkRun& run : markRuns) {
    const int count = static_cast<int>(run.last - run.first) + 1;
    if (n < count) return run.first + static_cast<char32_t>(n);
    n -= count;
  }
  return markRuns[0].first;  // beyond the marks: callers keep below kittyPlaceholderLimit
}

}  // namespace

std::string sixelImage(const std::vector<std::uint8_t>& points, GridSize size) {
  // P2 = 1: pixels left out keep what is behind them; the raster attributes fix square pixels.
  std::string out = "\x1bP0;1q\"1;1;" + std::to_string(size.cols) + ";" + std::to_string(size.rows);
  for (int c = 0; c < 16; ++c) {
    const Rgb& rgb = palette[c];
    out += "#" + std::to_string(c) + ";2;" + std::to_string(percent(rgb.r)) + ";" +
           std::to_string(percent(rgb.g)) + ";" + std::to_string(percent(rgb.b));
  }
  std::vector<char> line(static_cast<std::size_t>(size.cols));
  for (int top = 0; top < size.rows; top += 6) {
    int bandRows = std::min(6, size.rows - top);
    unsigned used = 0;
    for (int y = top; y < top + bandRows; ++y) {
      for (int x = 0; x < size.cols; ++x)
        used |= 1u << (points[static_cast<std::size_t>(y) * size.cols + x] & 15);
    }
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!(used & (1u << c))) continue;
      int last = -1;  // the last column with a pixel of this colour
      for (int x = 0; x < size.cols; ++x) {
        int bits = 0;
        for (int k = 0; k < bandRows; ++k) {
          if ((points[static_cast<std::size_t>(top + k) * size.cols + x] & 15) == c) bits |= 1 << k;
        }
        line[x] = static_cast<char>('?' + bits);
        if (bits) last = x;
      }
      if (!first) out += '$';  // back to the start of the band for the next colour
      first = false;
      out += "#" + std::to_string(c);
      for (int x = 0; x <= last;) {
        int run = 1;
        while (x + run <= last && line[x + run] == line[x]) ++run;
        appendRun(out, line[x], run);
        x += run;
      }
    }
    if (top + 6 < size.rows) out += '-';
  }
  out += "\x1b\\";
  return out;
}

std::string kittyImage(const std::vector<std::uint8_t>& points, GridSize size, GridSize cells,
                       KittyRoute route) {
  std::vector<unsigned char> rgb;
  rgb.reserve(points.size() * 3);
  for (std::uint8_t p : points) {
    const Rgb& c = palette[p & 15];
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  std::string data = base64(packed.data(), packedSize);

  // Sending our picture again replaces it. The data goes in chunks of 4096, each its own command
  // (and its own passthrough, well within what tmux takes in one).
  std::string out = kittyDelete(route);
  const std::string id = std::to_string(kittyPictureId);
  // U=1: a placement that shows only through placeholder cells; C=1: the cursor stays.
  const std::string where = route == KittyRoute::tmux ? "U=1," : "C=1,";
  constexpr std::size_t chunk = 4096;
  for (std::size_t at = 0; at < data.size() || at == 0; at += chunk) {
    bool more = at + chunk < data.size();
    std::string command = "\x1b_G";
    if (at == 0) {
      command += "a=T,f=24,o=z,i=" + id + ",q=2," + where + "s=" + std::to_string(size.cols) +
                 ",v=" + std::to_string(size.rows) + ",c=" + std::to_string(cells.cols) +
                 ",r=" + std::to_string(cells.rows) + ",";
    } else {
      command += "q=2,";
    }
    command += more ? "m=1;" : "m=0;";
    command.append(data, at, chunk);
    command += "\x1b\\";
    out += route == KittyRoute::tmux ? tmuxPassthrough(command) : command;
  }
  return out;
}

std::string kittyDelete(KittyRoute route) {
  const std::string command = "\x1b_Ga=d,d=I,i=" + std::to_string(kittyPictureId) + ",q=2\x1b\\";
  return route == KittyRoute::tmux ? tmuxPassthrough(command) : command;
}

std::string kittyPlaceholderRow(int row, int cols) {
  // A placeholder cell is U+10EEEE with two marks: its row's and its column's.
  std::string out;
  out.reserve(static_cast<std::size_t>(cols) * 8);
  for (int col = 0; col < cols; ++col) {
    pc::appendUtf8(out, U'\U0010EEEE');
    pc::appendUtf8(out, placeholderMark(row));
    pc::appendUtf8(out, placeholderMark(col));
  }
  return out;
}

std::string tmuxPassthrough(std::string_view sequence) {
  // Every ESC inside is doubled, so that tmux sees only the closing one as its own.
  std::string out = "\x1bPtmux;";
  out.reserve(sequence.size() + 16);
  for (char c : sequence) {
    if (c == '\x1b') out += '\x1b';
    out += c;
  }
  out += "\x1b\\";
  return out;
}

}  // namespace qb::terminal
