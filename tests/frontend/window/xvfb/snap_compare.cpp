// Compares a screenshot of the window with a headless snapshot of the same screen.
//
//   snap_compare [--mono] SHOT.ppm NAME        text: NAME.txt and NAME.attr, drawn with the
//                                              window's own renderer and 8x16 font
//   snap_compare SHOT.ppm PICTURE.ppm          graphics: the chart's PNG turned into a PPM
//
// The screenshot must show the reference in the largest centred 4:3 rectangle, black outside it,
// every reference pixel at the centre of its scaled place and no colour the reference does not
// have (sharp scaling, no blending). The text cursor is not in the snapshot, so the differences
// may fill one text cell. Prints "ok" or what differs; exit status 0 when it matches.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/window/palette.h"
#include "frontend/window/screen_render.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace {

using namespace qb::window;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The next header field of a PPM, past white space and comments (ImageMagick puts the picture's
// name in one).
std::istream& headerField(std::istream& in, std::string& field) {
  while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
  return in >> field;
}

// Binary PPM with 8-bit samples, as ImageMagick writes it.
bool readPpm(const std::string& path, Image& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string magic, width, height, maxValue;
  if (!headerField(headerField(headerField(headerField(in, magic), width), height), maxValue) ||
      magic != "P6" || maxValue != "255" || (image.width = std::atoi(width.c_str())) <= 0 ||
      (image.height = std::atoi(height.c_str())) <= 0) {
    error = path + ": not an 8-bit binary PPM";
    return false;
  }
  in.get();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
  if (!in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()))) {
    error = path + ": truncated";
    return false;
  }
  image.pixels.resize(rgb.size() / 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = 0xFF000000u | rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
  return true;
}

std::vector<std::string> readLines(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) error = "cannot read " + path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text screen of a snapshot, with the cursor off the screen (the snapshot does not keep it).
bool readTextSnapshot(const std::string& base, bool mono, TextScreen& screen, std::string& error) {
  std::vector<std::string> text = readLines(base + ".txt", error);
  std::vector<std::string> attrs = readLines(base + ".attr", error);
  if (!error.empty()) return false;
  if (text.size() != pc::textRows || attrs.size() != pc::textRows) {
    error = base + ": a snapshot has 25 lines";
    return false;
  }
  screen.mono = mono;
  screen.cursorRow = pc::textRows;
  for (int row = 0; row < pc::textRows; ++row) {
    std::string_view utf8 = text[row];
    const std::string& hex = attrs[row];
    if (hex.size() != 2 * pc::textCols) {
      error = base + ".attr: line " + std::to_string(row + 1) + " is not 80 hex pairs";
      return false;
    }
    for (int col = 0; col < pc::textCols; ++col) {
      const pc::Utf8Char c = pc::decodeUtf8(utf8);
      const int ch = c.valid ? pc::unicodeToCp437(c.code) : -1;
      utf8.remove_prefix(c.length);
      if (ch < 0) {
        error = base + ".txt: line " + std::to_string(row + 1) + " column " +
                std::to_string(col + 1) + " is not a CP437 character";
        return false;
      }
      std::size_t at = static_cast<std::size_t>(row * 160 + col * 2);
      screen.cells[at] = static_cast<std::uint8_t>(ch);
      screen.cells[at + 1] =
          static_cast<std::uint8_t>(std::stoi(hex.substr(col * 2, 2), nullptr, 16));
    }
  }
  return true;
}

Image renderTextSnapshot(const TextScreen& screen, BlinkPhase phase) {
  Image image{screenWidthPx, textHeightPx,
              std::vector<std::uint32_t>(screenWidthPx * textHeightPx)};
  renderText(screen, phase, image.pixels.data());
  return image;
}

// What differs between the screenshot and the reference; empty when nothing does.
std::string differences(const Image& shot, const Image& ref, bool text) {
  // The largest centred 4:3 rectangle of the window.
  const int height = std::min(shot.height, shot.width * 3 / 4);
  const int width = std::min(shot.width, height * 4 / 3);
  const int left = (shot.width - width) / 2, top = (shot.height - height) / 2;
  std::ostringstream out;
  auto hex = [](std::uint32_t c) {
    char s[8];
    std::snprintf(s, sizeof s, "%06X", c & 0xFFFFFFu);
    return std::string(s);
  };

  // The cursor takes the foreground colour of its cell, which may be shown nowhere else.
  std::set<std::uint32_t> colours(ref.pixels.begin(), ref.pixels.end());
  if (text) {
    colours.insert(standardPalette.begin(), standardPalette.end());
    colours.insert({monoNormal, monoBright});
  }
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const bool inside = x >= left && x < left + width && y >= top && y < top + height;
      const std::uint32_t c = shot.at(x, y);
      if (!inside && c != 0xFF000000u) {
        out << "window pixel (" << x << "," << y << ") outside the " << width << "x" << height
            << "+" << left << "+" << top << " picture is " << hex(c) << ", not black\n";
        return out.str();
      }
      if (inside && !colours.count(c)) {
        out << "window pixel (" << x << "," << y << ") has " << hex(c)
            << ", a colour the reference lacks\n";
        return out.str();
      }
    }
  }

  long wrong = 0;
  int firstX = -1, firstY = -1;
  std::uint32_t got = 0, want = 0;
  std::set<int> cellsWrong;
  for (int y = 0; y < ref.height; ++y) {
    for (int x = 0; x < ref.width; ++x) {
      const int sx = left + static_cast<int>((2L * x + 1) * width / (2L * ref.width));
      const int sy = top + static_cast<int>((2L * y + 1) * height / (2L * ref.height));
      if (shot.at(sx, sy) == ref.at(x, y)) continue;
      if (wrong++ == 0) firstX = x, firstY = y, got = shot.at(sx, sy), want = ref.at(x, y);
      cellsWrong.insert((y / cellHeightPx) * pc::textCols + x / cellWidthPx);
    }
  }
  if (wrong == 0 || (text && cellsWrong.size() == 1)) return "";
  out << wrong << " reference pixels differ";
  if (text) out << " in " << cellsWrong.size() << " text cells";
  out << "; the first at (" << firstX << "," << firstY << "): window " << hex(got) << ", reference "
      << hex(want) << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool mono = false;
  if (!args.empty() && args[0] == "--mono") {
    mono = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::cerr << "usage: snap_compare [--mono] SHOT.ppm NAME | PICTURE.ppm\n";
    return 2;
  }
  std::string error;
  Image shot;
  if (!readPpm(args[0], shot, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  const std::string& ref = args[1];
  std::string diff;
  if (ref.size() > 4 && ref.compare(ref.size() - 4, 4, ".ppm") == 0) {
    Image picture;
    if (!readPpm(ref, picture, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    diff = differences(shot, picture, false);
  } else {
    TextScreen screen;
    if (!readTextSnapshot(ref, mono, screen, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    // Blinking text may be caught in either half of its cycle.
    diff = differences(shot, renderTextSnapshot(screen, {true}), true);
    if (!diff.empty() && blinks(screen) &&
        differences(shot, renderTextSnapshot(screen, {false}), true).empty())
      diff.clear();
  }
  std::cout << (diff.empty() ? "ok\n" : diff);
  return diff.empty() ? 0 : 1;
}
