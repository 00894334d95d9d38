// Text in the 8x8 bitmap font and the three stroke fonts.
//
// Sizes: the bitmap font is 8x8 pixels times the character size. A stroke font has a natural
// size (its capitals 24 pixels high, the small font's 8), which character size 4 and a user size
// of 1:1 show; sizes 1 to 10 scale it by 2/5, 3/5, 3/4, 1, 5/4, 3/2, 2, 5/2, 3 and 4, so that a
// size-1 triplex capital is about 10 pixels high and a size-4 title fits above a VGA chart.
// textheight is the height of the capitals; descenders hang below the text box. Text is always
// drawn over what is there (COPY_PUT): the write mode applies to lines only.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pc/graphics/private/fonts.h"
#include "pc/graphics/private/state.h"

namespace pc::bgi {

using detail::state;

namespace {

struct Ratio {
  int mult, div;
};
constexpr Ratio sizeFactors[11] = {{1, 1}, {2, 5}, {3, 5}, {3, 4}, {1, 1}, {5, 4},
                                   {3, 2}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

struct StrokeMetrics {
  const fonts::StrokeFont& font;
  double xScale, yScale;  // pixels per font unit
};

StrokeMetrics strokeMetrics() {
  const detail::State& s = state();
  const fonts::StrokeFont& font = s.font == TRIPLEX_FONT ? fonts::triplex()
                                  : s.font == SMALL_FONT ? fonts::small()
                                                         : fonts::sansSerif();
  const double capPx = s.font == SMALL_FONT ? 8.0 : 24.0;
  // The small font is drawn a little narrower than it is designed, to keep long lines readable
  // on the 200-line screen where it serves as the body font.
  const double widthRatio = s.font == SMALL_FONT ? 0.85 : 1.0;
  const double natural = capPx / (font.baseline - font.capTop);
  double fx, fy;
  if (s.charSize == USER_CHAR_SIZE) {
    fx = static_cast<double>(s.multX) / s.divX;
    fy = static_cast<double>(s.multY) / s.divY;
  } else {
    fx = fy = static_cast<double>(sizeFactors[s.charSize].mult) / sizeFactors[s.charSize].div;
  }
  return {font, natural * widthRatio * fx, natural * fy};
}

// The stroke glyph for a CP437 byte: ASCII directly, box lines as their ASCII look-alikes.
const fonts::StrokeGlyph& strokeGlyph(const fonts::StrokeFont& font, unsigned char ch) {
  switch (ch) {
    case 0xB3:
    case 0xBA:
      ch = '|';
      break;
    case 0xC4:
    case 0xCD:
      ch = '-';
      break;
    case 0:
      ch = ' ';
      break;
    default:
      if (ch < 32 || ch > 126) ch = '?';
  }
  return font.glyphs[ch - 32];
}

int bitmapScale() { return std::max(state().charSize, 1); }

double strokeWidth(const StrokeMetrics& m, const char* text) {
  double width = 0;
  for (const char* p = text; *p; ++p) {
    const fonts::StrokeGlyph& g = strokeGlyph(m.font, static_cast<unsigned char>(*p));
    width += (g.right - g.left) * m.xScale;
  }
  return width;
}

long nearest(double v) { return std::lround(v); }

// Maps a text-relative point (u along the text, v down from its top) to the screen.
struct Placement {
  int left, top;  // horizontal text: top-left corner; vertical: left edge and the row below it
  bool vertical;
  void point(long u, long v, int& x, int& y) const {
    x = vertical ? static_cast<int>(left + v) : static_cast<int>(left + u);
    y = vertical ? static_cast<int>(top - 1 - u) : static_cast<int>(top + v);
  }
};

Placement place(int x, int y, int width, int height) {
  const detail::State& s = state();
  if (s.direction == VERT_DIR) {
    // Turned a quarter left: the text runs upwards, its tops to the left.
    const int left = x - (s.horiz == CENTER_TEXT ? height / 2 : s.horiz == RIGHT_TEXT ? height : 0);
    const int bottom = y + (s.vert == CENTER_TEXT ? width / 2 : s.vert == TOP_TEXT ? width : 0);
    return {left, bottom, true};
  }
  const int left = x - (s.horiz == CENTER_TEXT ? width / 2 : s.horiz == RIGHT_TEXT ? width : 0);
  const int top = y - (s.vert == CENTER_TEXT ? height / 2 : s.vert == BOTTOM_TEXT ? height : 0);
  return {left, top, false};
}

void drawBitmapText(raster::Canvas& c, int x, int y, const char* text, std::uint8_t color) {
  const int n = bitmapScale();
  const Placement at = place(x, y, textwidth(text), textheight(text));
  long u0 = 0;
  for (const char* p = text; *p; ++p, u0 += 8 * n) {
    const std::uint8_t* rows = fonts::bitmap8x8[static_cast<unsigned char>(*p)];
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        if (!(rows[row] & (0x80 >> col))) continue;
        for (int dv = 0; dv < n; ++dv) {
          for (int du = 0; du < n; ++du) {
            int px, py;
            at.point(u0 + col * n + du, row * n + dv, px, py);
            raster::plot(c, px, py, color, raster::Op::copy);
          }
        }
      }
    }
  }
}

void drawStrokeText(raster::Canvas& c, int x, int y, const char* text, std::uint8_t color) {
  const StrokeMetrics m = strokeMetrics();
  const Placement at = place(x, y, textwidth(text), textheight(text));
  double pen = 0;
  for (const char* p = text; *p; ++p) {
    const fonts::StrokeGlyph& g = strokeGlyph(m.font, static_cast<unsigned char>(*p));
    const std::int8_t* pts = m.font.points + 2 * g.first;
    bool down = false;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < g.count; ++i) {
      const int gx = pts[2 * i], gy = pts[2 * i + 1];
      if (gx == fonts::penUp) {
        down = false;
        continue;
      }
      int px, py;
      at.point(nearest(pen + (gx - g.left) * m.xScale), nearest((gy - m.font.capTop) * m.yScale),
               px, py);
      if (down) raster::line(c, lastX, lastY, px, py, color, raster::Op::copy);
      lastX = px;
      lastY = py;
      down = true;
    }
    pen += (g.right - g.left) * m.xScale;
  }
}

int fail(int code) {
  state().result = code;
  return code;
}

}  // namespace

void settextstyle(int font, int direction, int charsize) {
  if (font < DEFAULT_FONT || font > SANS_SERIF_FONT) {
    fail(grInvalidFontNum);
    return;
  }
  if (direction != HORIZ_DIR && direction != VERT_DIR) {
    fail(grError);
    return;
  }
  detail::State& s = state();
  s.font = font;
  s.direction = direction;
  s.charSize = std::clamp(charsize, 0, 10);
}

void setusercharsize(int multx, int divx, int multy, int divy) {
  if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) {
    fail(grError);
    return;
  }
  detail::State& s = state();
  s.multX = multx;
  s.divX = divx;
  s.multY = multy;
  s.divY = divy;
}

void settextjustify(int horiz, int vert) {
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
    fail(grError);
    return;
  }
  state().horiz = horiz;
  state().vert = vert;
}

int textwidth(const char* textstring) {
  if (!textstring) return 0;
  if (state().font == DEFAULT_FONT)
    return static_cast<int>(8 * bitmapScale() * std::strlen(textstring));
  return static_cast<int>(nearest(strokeWidth(strokeMetrics(), textstring)));
}

int textheight(const char* textstring) {
  if (!textstring) return 0;
  if (state().font == DEFAULT_FONT) return 8 * bitmapScale();
  const StrokeMetrics m = strokeMetrics();
  return static_cast<int>(nearest((m.font.baseline - m.font.capTop) * m.yScale));
}

void outtextxy(int x, int y, const char* textstring) {
  raster::Canvas c;
  if (!detail::canvas(c) || !textstring) return;
  const detail::State& s = state();
  const std::uint8_t color = detail::deviceColor(s.color);
  // A horizontal text is kept as text for frontends that show characters, and left out of the
  // picture they draw under it; an upright one stays part of that picture.
  const bool keptAsText = s.direction == HORIZ_DIR && *textstring != '\0';
  if (keptAsText) {
    const int width = textwidth(textstring), height = textheight(textstring);
    const Placement at = place(x, y, width, height);
    using Anchor = GraphicsText::Anchor;
    const Anchor anchor = s.horiz == CENTER_TEXT  ? Anchor::centre
                          : s.horiz == RIGHT_TEXT ? Anchor::right
                                                  : Anchor::left;
    detail::framebuffer().texts.push_back(
        {textstring, at.left, at.top, at.left + width - 1, at.top + height - 1, color, anchor});
    c.shapes = nullptr;
  }
  if (s.font == DEFAULT_FONT) {
    drawBitmapText(c, x, y, textstring, color);
  } else {
    drawStrokeText(c, x, y, textstring, color);
  }
  detail::markChanged();
}

}  // namespace pc::bgi
