// Compares a screenshot of the window with a headless snapshot of the same screen.
//
//   snap_compare [--mono] [--panel LINES] SHOT.ppm NAME   text: NAME.txt and NAME.attr, drawn
//                                              with the window's own renderer and 8x16 font
//   snap_compare [--panel LINES] SHOT.ppm PICTURE.ppm      graphics: the chart's PNG as a PPM
//
// The screenshot must show the reference where the window's layout puts the PC screen (4:3, with
// the panel's place beside it when the window is wide enough), black outside the screen and the
// panel, every reference pixel at the centre of its scaled place and no colour the reference does
// not have (sharp scaling, no blending). The text cursor is not in the snapshot, so the
// differences may fill one text cell. With --panel the panel must show the lines of the file
// LINES (UTF-8), drawn as the window draws them. Prints "ok" or what differs; exit status 0 when
// it matches.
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

#include "frontend/window/private/palette.h"
#include "frontend/window/private/screen_layout.h"
#include "frontend/window/private/screen_render.h"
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

// The panel as the window draws the lines of a UTF-8 file.
bool readPanel(const std::string& path, Image& panel, std::string& error) {
  std::vector<std::string> lines = readLines(path, error);
  if (!error.empty()) return false;
  for (std::string& line : lines) {
    std::string cp437;
    for (std::string_view utf8 = line; !utf8.empty();) {
      const pc::Utf8Char c = pc::decodeUtf8(utf8);
      utf8.remove_prefix(c.length);
      const int ch = c.valid ? pc::unicodeToCp437(c.code) : -1;
      cp437 += static_cast<char>(ch < 0 ? '?' : ch);
    }
    line = cp437;
  }
  panel = {panelWidthPx, panelHeightPx, std::vector<std::uint32_t>(panelWidthPx * panelHeightPx)};
  renderPanel({lines}, panel.pixels.data());
  return true;
}

// Reference pixels that differ from the screenshot's at the centres of their places in `at`.
struct Mismatch {
  long count = 0;
  int firstX = -1, firstY = -1;
  std::uint32_t got = 0, want = 0;
  std::set<int> cells;  // text cells of 8x16 with a difference
};
Mismatch compareIn(const Image& shot, const Image& ref, const Viewport& at) {
  Mismatch m;
  for (int y = 0; y < ref.height; ++y) {
    for (int x = 0; x < ref.width; ++x) {
      const int sx = at.x + static_cast<int>((2L * x + 1) * at.widthPx / (2L * ref.width));
      const int sy = at.y + static_cast<int>((2L * y + 1) * at.heightPx / (2L * ref.height));
      if (shot.at(sx, sy) == ref.at(x, y)) continue;
      if (m.count++ == 0)
        m.firstX = x, m.firstY = y, m.got = shot.at(sx, sy), m.want = ref.at(x, y);
      m.cells.insert((y / cellHeightPx) * pc::textCols + x / cellWidthPx);
    }
  }
  return m;
}

// What differs between the screenshot and the reference (and the panel's, when given); empty
// when nothing does.
std::string differences(const Image& shot, const Image& ref, bool text, const Image* panel) {
  const WindowLayout layout = layoutWindow(shot.width, shot.height);
  const Viewport& screen = layout.screen;
  const int width = screen.widthPx, height = screen.heightPx, left = screen.x, top = screen.y;
  auto within = [](const Viewport& v, int x, int y) {
    return x >= v.x && x < v.x + v.widthPx && y >= v.y && y < v.y + v.heightPx;
  };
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
      const bool inside = within(screen, x, y);
      const std::uint32_t c = shot.at(x, y);
      if (!inside && !within(layout.panel, x, y) && c != 0xFF000000u) {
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

  if (panel) {
    if (layout.panel.widthPx <= 0) return "the window shows no panel\n";
    const Mismatch m = compareIn(shot, *panel, layout.panel);
    if (m.count > 0) {
      out << m.count << " panel pixels differ in " << m.cells.size()
          << " of its character cells; the first at (" << m.firstX << "," << m.firstY << ")\n";
      return out.str();
    }
  }
  const Mismatch m = compareIn(shot, ref, screen);
  if (m.count == 0 || (text && m.cells.size() == 1)) return "";
  out << m.count << " reference pixels differ";
  if (text) out << " in " << m.cells.size() << " text cells";
  out << "; the first at (" << m.firstX << "," << m.firstY << "): window " << hex(m.got)
      << ", reference " << hex(m.want) << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool mono = false;
  std::string panelPath;
  while (!args.empty() && (args[0] == "--mono" || (args[0] == "--panel" && args.size() > 1))) {
    if (args[0] == "--mono") {
      mono = true;
    } else {
      panelPath = args[1];
      args.erase(args.begin());
    }
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::cerr << "usage: snap_compare [--mono] [--panel LINES] SHOT.ppm NAME | PICTURE.ppm\n";
    return 2;
  }
  std::string error;
  Image panelImage;
  if (!panelPath.empty() && !readPanel(panelPath, panelImage, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  const Image* panel = panelPath.empty() ? nullptr : &panelImage;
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
    diff = differences(shot, picture, false, panel);
  } else {
    TextScreen screen;
    if (!readTextSnapshot(ref, mono, screen, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    // Blinking text may be caught in either half of its cycle.
    diff = differences(shot, renderTextSnapshot(screen, {true}), true, panel);
    if (!diff.empty() && blinks(screen) &&
        differences(shot, renderTextSnapshot(screen, {false}), true, panel).empty())
      diff.clear();
  }
  std::cout << (diff.empty() ? "ok\n" : diff);
  return diff.empty() ? 0 : 1;
}
