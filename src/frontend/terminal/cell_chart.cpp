#include "frontend/terminal/private/cell_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "pc/cp437.h"

namespace qb::terminal {

namespace {

constexpr int maxDots = 8;  // per cell: braille has 2 across and 4 down, half blocks 1 and 2
// The braille bit of the dot in row r, column c of a cell.
constexpr std::uint8_t brailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

struct DotShape {
  int across, down;
};
DotShape dotShape(CellDots dots) {
  return dots == CellDots::braille ? DotShape{2, 4} : DotShape{1, 2};
}

// One row of texts: those whose boxes share a middle line, placed in one terminal row.
struct TextLine {
  double middle = 0;                       // pixel row
  std::vector<std::pair<int, int>> spans;  // the columns its texts take, inclusive
  int row = 0;
};

struct PlacedText {
  const pc::GraphicsText* text;
  int col;   // of its first character
  int line;  // index into the lines
};

// The column of a text's first character: its anchor point kept as near as a cell allows.
int firstColumn(const pc::GraphicsText& t, double colsPerPx) {
  const double n = static_cast<double>(t.text.size());
  switch (t.anchor) {
    case pc::GraphicsText::Anchor::centre:
      return static_cast<int>(std::lround((t.left + t.right + 1) / 2.0 * colsPerPx - n / 2));
    case pc::GraphicsText::Anchor::right:
      return static_cast<int>(std::lround((t.right + 1) * colsPerPx - n));
    case pc::GraphicsText::Anchor::left:
      break;
  }
  return static_cast<int>(std::lround(t.left * colsPerPx));
}

// The first and one past the last character of a text that is not a blank; equal for a text
// of blanks.
std::pair<int, int> inkedSpan(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {0, 0};
  return {static_cast<int>(first), static_cast<int>(text.find_last_not_of(' ') + 1)};
}

// Whether the picture shows any of a text's characters (of a text of blanks, any of its box,
// which keeps its row).
bool inPicture(const pc::GraphicsText& t, int widthPx) {
  const auto [first, end] = inkedSpan(t.text);
  const int n = static_cast<int>(t.text.size()), boxWidth = t.right - t.left + 1;
  if (first == end) return t.right >= 0 && t.left < widthPx;
  return t.left + end * boxWidth / n > 0 && t.left + first * boxWidth / n < widthPx;
}

// Texts of one line that the picture sets side by side can come one cell too close in cells
// (each is rounded to its own column): a later one then moves right, leaving a blank between
// their characters, so that each reads whole ("21:04 5:35", not "21:0 5:35"). One moved beyond
// the right edge comes back inside, and the ones before it move left as far as it needs.
void keepTextsApart(std::vector<PlacedText>& placed, int cols) {
  std::vector<PlacedText*> order;
  for (PlacedText& p : placed)
    if (auto [first, end] = inkedSpan(p.text->text); first < end) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](const PlacedText* a, const PlacedText* b) {
    return a->line != b->line
               ? a->line < b->line
               : a->col + inkedSpan(a->text->text).first < b->col + inkedSpan(b->text->text).first;
  });
  for (std::size_t k = 1; k < order.size(); ++k) {
    const PlacedText& before = *order[k - 1];
    PlacedText& p = *order[k];
    if (p.line != before.line) continue;
    const int inkEnd = before.col + inkedSpan(before.text->text).second;
    const int inkStart = p.col + inkedSpan(p.text->text).first;
    if (inkStart <= inkEnd) p.col += inkEnd + 1 - inkStart;
  }
  int limit = cols;  // where the ink of the text after, on the same line, starts less a blank
  for (std::size_t k = order.size(); k-- > 0;) {
    PlacedText& p = *order[k];
    if (k + 1 == order.size() || p.line != order[k + 1]->line) limit = cols;
    const auto [first, end] = inkedSpan(p.text->text);
    p.col -= std::max(p.col + end - limit, 0);
    limit = p.col + first - 1;
  }
}

bool overlap(const TextLine& a, const TextLine& b) {
  for (auto [a0, a1] : a.spans) {
    for (auto [b0, b1] : b.spans) {
      if (a0 <= b1 && b0 <= a1) return true;
    }
  }
  return false;
}

// Rows for the lines (sorted by middle): each as near its place as it can be, below every
// earlier line it would overlap, and pulled up again where the bottom would be overrun.
void assignRows(std::vector<TextLine>& lines, int rows, int heightPx) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    int row = static_cast<int>(lines[k].middle * rows / heightPx);
    if (k > 0) row = std::max(row, lines[k - 1].row);
    for (std::size_t j = 0; j < k; ++j) {
      if (overlap(lines[j], lines[k])) row = std::max(row, lines[j].row + 1);
    }
    lines[k].row = std::clamp(row, 0, rows - 1);
  }
  for (std::size_t k = lines.size(); k-- > 0;) {
    int row = lines[k].row;
    if (k + 1 < lines.size()) row = std::min(row, lines[k + 1].row);
    for (std::size_t j = k + 1; j < lines.size(); ++j) {
      if (overlap(lines[j], lines[k])) row = std::min(row, lines[j].row - 1);
    }
    lines[k].row = std::max(row, 0);
  }
}

// The pixel rows each dot row shows, [first, last), from the mapping that puts each line's
// middle in the middle of its row and the picture's top and bottom at the grid's.
std::vector<std::pair<int, int>> dotRowSpans(const std::vector<TextLine>& lines, int rows,
                                             int heightPx, int dotsDown) {
  std::vector<std::pair<double, double>> anchors = {{0.0, 0.0}};
  for (const TextLine& l : lines) {
    double row = l.row + 0.5;
    if (l.middle > anchors.back().first && l.middle < heightPx && row >= anchors.back().second)
      anchors.push_back({l.middle, row});
  }
  anchors.push_back({static_cast<double>(heightPx), static_cast<double>(rows)});
  const int dotRowCount = rows * dotsDown;
  std::vector<int> dotOf(static_cast<std::size_t>(heightPx));
  std::size_t a = 0;
  for (int y = 0; y < heightPx; ++y) {
    double centre = y + 0.5;
    while (a + 2 < anchors.size() && centre > anchors[a + 1].first) ++a;
    auto [y0, r0] = anchors[a];
    auto [y1, r1] = anchors[a + 1];
    double row = r0 + (centre - y0) * (r1 - r0) / (y1 - y0);
    dotOf[y] = std::clamp(static_cast<int>(row * dotsDown), 0, dotRowCount - 1);
  }
  std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(dotRowCount));
  int y = 0;
  for (int d = 0; d < dotRowCount; ++d) {
    int first = y;
    while (y < heightPx && dotOf[y] == d) ++y;
    // A dot row no pixel row falls in (the picture stretched there) shows the next one.
    spans[d] = first < y
                   ? std::pair{first, y}
                   : std::pair{std::min(first, heightPx - 1), std::min(first, heightPx - 1) + 1};
  }
  return spans;
}

// The colour covering most of a rectangle of `plane` (all of them when `ignoreBlack` is
// false), with its count; black with a count of 0 when there is nothing else.
std::pair<std::uint8_t, int> dominant(const pc::Framebuffer& frame, int x0, int x1, int y0, int y1,
                                      bool ignoreBlack) {
  std::array<int, 16> counts{};
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = &frame.shapes[static_cast<std::size_t>(y) * frame.widthPx];
    for (int x = x0; x < x1; ++x) ++counts[row[x] & 15];
  }
  if (ignoreBlack) counts[0] = 0;
  auto best = std::max_element(counts.begin(), counts.end());
  return {static_cast<std::uint8_t>(best - counts.begin()), *best};
}

// One cell of braille from its eight dots (colour 0: off), row by row.
ChartCell brailleCell(const std::array<std::uint8_t, maxDots>& dots,
                      const std::array<int, maxDots>& weights) {
  std::array<int, 16> counts{};
  int bits = 0;
  for (int i = 0; i < maxDots; ++i) {
    if (dots[i] == 0) continue;
    counts[dots[i]] += weights[i];
    bits |= brailleBit[i / 2][i % 2];
  }
  if (bits == 0) return {};
  auto fg =
      static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  if (bits == 0xFF) {
    // Filled: a block, or half blocks where an upper and a lower colour meet.
    auto sameColour = [&](int from) {
      return std::all_of(dots.begin() + from, dots.begin() + from + 4,
                         [&](std::uint8_t d) { return d == dots[from]; });
    };
    if (sameColour(0) && sameColour(4)) {
      if (dots[0] == dots[4]) return {U'█', dots[0], 0, false};
      return {U'▀', dots[0], dots[4], false};
    }
  }
  return {static_cast<char32_t>(0x2800 + bits), fg, 0, false};
}

// One cell of half blocks from its upper and lower dot (colour 0: off).
ChartCell halfBlockCell(std::uint8_t upper, std::uint8_t lower) {
  if (upper == 0 && lower == 0) return {};
  if (upper == lower) return {U'█', upper, 0, false};
  if (lower == 0) return {U'▀', upper, 0, false};
  if (upper == 0) return {U'▄', lower, 0, false};
  return {U'▀', upper, lower, false};
}

}  // namespace

std::vector<ChartCell> drawCellChart(const pc::Framebuffer& frame, int cols, int rows,
                                     CellDots dotKind) {
  std::vector<ChartCell> cells(static_cast<std::size_t>(std::max(cols, 0)) * std::max(rows, 0));
  const int width = frame.widthPx, height = frame.heightPx;
  if (cols <= 0 || rows <= 0 || width <= 0 || height <= 0 ||
      frame.shapes.size() != static_cast<std::size_t>(width) * height)
    return cells;

  // The texts' columns, and their lines: one for each middle, top to bottom.
  const double colsPerPx = static_cast<double>(cols) / width;
  auto middle = [](const pc::GraphicsText& t) { return (t.top + t.bottom + 1) / 2.0; };
  std::vector<PlacedText> placed;
  std::map<double, int> lineOf;
  for (const pc::GraphicsText& t : frame.texts) {
    if (!inPicture(t, width)) continue;
    // One that the edge cuts moves inside and reads whole, as the PC's pixels of it never could
    // in cells ("20:44" of the evening before at the chart's left edge, not "0:44").
    const auto [first, end] = inkedSpan(t.text);
    const int col = std::max(std::min(firstColumn(t, colsPerPx), cols - end), -first);
    placed.push_back({&t, col, 0});
    lineOf.emplace(middle(t), 0);
  }
  std::vector<TextLine> lines;
  for (auto& [m, index] : lineOf) {
    index = static_cast<int>(lines.size());
    lines.push_back({m, {}, 0});
  }
  for (PlacedText& p : placed) p.line = lineOf[middle(*p.text)];
  keepTextsApart(placed, cols);
  for (const PlacedText& p : placed)
    lines[p.line].spans.push_back({p.col, p.col + static_cast<int>(p.text->text.size()) - 1});
  assignRows(lines, rows, height);

  // The picture, from the plane without the texts.
  const auto [across, down] = dotShape(dotKind);
  const std::vector<std::pair<int, int>> dotRows = dotRowSpans(lines, rows, height, down);
  const int dotCols = cols * across;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      std::array<std::uint8_t, maxDots> dots{};
      std::array<int, maxDots> weights{};
      for (int i = 0; i < across * down; ++i) {
        int dx = col * across + i % across;
        int x0 = dx * width / dotCols, x1 = std::max(x0 + 1, (dx + 1) * width / dotCols);
        auto [y0, y1] = dotRows[static_cast<std::size_t>(row * down + i / across)];
        std::tie(dots[i], weights[i]) = dominant(frame, x0, std::min(x1, width), y0, y1, true);
      }
      cells[static_cast<std::size_t>(row) * cols + col] = dotKind == CellDots::braille
                                                              ? brailleCell(dots, weights)
                                                              : halfBlockCell(dots[0], dots[1]);
    }
  }

  // The texts over it, in the order they were drawn, each character on the colour under it.
  for (const PlacedText& p : placed) {
    const pc::GraphicsText& t = *p.text;
    const int n = static_cast<int>(t.text.size());
    const int row = lines[static_cast<std::size_t>(p.line)].row;
    const int boxWidth = t.right - t.left + 1;
    const int y0 = std::clamp(t.top, 0, height), y1 = std::clamp(t.bottom + 1, 0, height);
    for (int i = 0; i < n; ++i) {
      int col = p.col + i;
      if (col < 0 || col >= cols) continue;
      ChartCell& cell = cells[static_cast<std::size_t>(row) * cols + col];
      // A text's blank leaves another text's character where it is.
      if (t.text[i] == ' ' && cell.text && cell.glyph != U' ') continue;
      int x0 = std::clamp(t.left + i * boxWidth / n, 0, width);
      int x1 = std::clamp(t.left + (i + 1) * boxWidth / n, 0, width);
      auto [under, count] = dominant(frame, x0, x1, y0, y1, false);
      std::uint8_t bg = 2 * count > (x1 - x0) * (y1 - y0) ? under : 0;
      char32_t glyph = pc::cp437ToUnicode(static_cast<std::uint8_t>(t.text[i]));
      cell = {glyph == 0 ? U' ' : glyph, t.colour, bg, true};
    }
  }
  return cells;
}

}  // namespace qb::terminal
