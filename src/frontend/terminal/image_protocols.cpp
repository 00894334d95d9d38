#include "frontend/terminal/image_protocols.h"

#include <zlib.h>

#include <algorithm>
#include <array>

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

std::string kittyImage(const std::vector<std::uint8_t>& points, GridSize size, GridSize cells) {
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

  // Our one picture has id 1: sending it again replaces it. The data goes in chunks of 4096.
  std::string out = kittyDelete();
  constexpr std::size_t chunk = 4096;
  for (std::size_t at = 0; at < data.size() || at == 0; at += chunk) {
    bool more = at + chunk < data.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=24,o=z,i=1,q=2,C=1,s=" + std::to_string(size.cols) +
             ",v=" + std::to_string(size.rows) + ",c=" + std::to_string(cells.cols) +
             ",r=" + std::to_string(cells.rows) + ",";
    } else {
      out += "q=2,";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(data, at, chunk);
    out += "\x1b\\";
  }
  return out;
}

std::string kittyDelete() { return "\x1b_Ga=d,d=I,i=1,q=2\x1b\\"; }

}  // namespace qb::terminal
