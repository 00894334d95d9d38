#pragma once
// A reader of the printers' command languages of its own, which reads a print job back into a
// page of dots, and the page a picture should give: page row r shows screen column x(r) =
// (dotsAlong - 1 - r) x 1000 / scaleAlong, page column c screen row y(c) = c x 1000 /
// scaleAcross, both rounded and held inside the picture; colours 8 to 15 put ink down (1 on
// the two-colour screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/display.h"

namespace qb::testing {

inline int rounded(long a, long b, long c) { return static_cast<int>((2 * a * b + c) / (2 * c)); }

// How a model's stream carries its picture.
struct Language {
  const char* name;
  int model;
  std::string start;  // the command before each band or raster line
  // Two bytes low first, four decimal digits, or decimal digits up to afterCount.
  enum class Count { lowHigh, fourDigits, digits } count;
  std::string afterCount;  // skipped after the count
  int pins;                // 1: a raster line of dots; else a band of that many rows
  int bitsPerByte;
  bool reversed;    // the top row in the lowest bit
  bool countsDots;  // the count is of dots across (raster) rather than of bytes or columns
  int dpiAcross, dpiAlong;
};

inline const Language languages[] = {
    {"8-pin bands with a binary count", 46, "\x1BK", Language::Count::lowHigh, "", 8, 8, false,
     false, 60, 72},
    {"8-pin bands, reversed bits, four digits", 1, "\x1BN\x1BS", Language::Count::fourDigits, "", 8,
     8, true, false, 80, 72},
    {"24-pin bands at 180 dpi", 45, "\x1B*\x27", Language::Count::lowHigh, "", 24, 8, false, false,
     180, 180},
    {"24-pin bands of 6-bit bytes", 30, "\x1B;", Language::Count::fourDigits, "", 24, 6, false,
     false, 180, 180},
    {"raster lines at 100 dpi", 11, "\x1B*b", Language::Count::digits, "W", 1, 8, false, false, 100,
     100},
    {"raster lines at 150 dpi", 56, "\x1B*b", Language::Count::digits, "W", 1, 8, false, false, 150,
     150},
    {"raster lines of counted dots at 300 dpi", 100, "\x1B\x12G3,", Language::Count::digits,
     ",1,1,1,,@", 1, 8, false, true, 300, 300},
};

using Page = std::vector<std::vector<bool>>;  // [page row][column]

// Reads the bands or lines of the stream into a page of `across` columns.
inline Page readPage(const std::string& s, const Language& l, int across) {
  Page page;
  std::size_t at = 0;
  for (;;) {
    at = s.find(l.start, at);
    if (at == std::string::npos) return page;
    at += l.start.size();
    int count = 0;
    if (l.count == Language::Count::lowHigh) {
      count = static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
      at += 2;
    } else {
      // Four digits may be followed by data bytes that look like digits.
      const std::size_t end = l.count == Language::Count::fourDigits ? at + 4 : s.size();
      while (at < end && s[at] >= '0' && s[at] <= '9') count = count * 10 + (s[at++] - '0');
    }
    EXPECT_EQ(s.compare(at, l.afterCount.size(), l.afterCount), 0) << "at " << at;
    at += l.afterCount.size();
    const int columns = l.pins == 1 ? (l.countsDots ? count : count * 8) : count;
    EXPECT_EQ(l.pins == 1 ? (columns + 7) / 8 * 8 : columns,
              l.pins == 1 ? (across + 7) / 8 * 8 : across);
    const std::size_t rows = page.size();
    page.resize(rows + l.pins, std::vector<bool>(across, false));
    const int bytes = l.pins == 1 ? (columns + 7) / 8 : columns * l.pins / l.bitsPerByte;
    // The bits in stream order: a raster line left to right, a band column by column, top row
    // first.
    std::vector<bool> bits;
    for (int b = 0; b < bytes; ++b) {
      const unsigned v = static_cast<unsigned char>(s[at + b]);
      for (int k = 0; k < l.bitsPerByte; ++k) {
        bits.push_back(((v >> (l.reversed ? k : l.bitsPerByte - 1 - k)) & 1) != 0);
      }
    }
    at += bytes;
    for (std::size_t i = 0; i < bits.size(); ++i) {
      const std::size_t row = rows + (l.pins == 1 ? 0 : i % l.pins);
      const std::size_t column = l.pins == 1 ? i : i / l.pins;
      if (column < static_cast<std::size_t>(across))
        page[row][column] = bits[i];
      else
        EXPECT_FALSE(bits[i]) << "a dot past the line's end";
    }
  }
}

// The picture as the page should show it: 6 inches across, and along the page 8 inches for a
// screen of screenHeight rows, less for a taller picture in its shape.
inline Page expectedPage(const pc::Framebuffer& f, const Language& l, bool twoColour,
                         int screenHeight) {
  const int along = rounded(rounded(800, screenHeight, f.heightPx), l.dpiAlong, 100);
  const int across = rounded(600, l.dpiAcross, 100);
  const int scaleAlong = rounded(along, 1000, f.widthPx);
  const int scaleAcross = rounded(across, 1000, f.heightPx);
  Page page(static_cast<std::size_t>(along), std::vector<bool>(across));
  for (int r = 0; r < along; ++r) {
    const int x = std::min(rounded(along - 1 - r, 1000, scaleAlong), f.widthPx - 1);
    for (int c = 0; c < across; ++c) {
      const int y = std::min(rounded(c, 1000, scaleAcross), f.heightPx - 1);
      const int colour = f.at(x, y);
      page[r][c] = twoColour ? colour != 0 : colour >= 8;
    }
  }
  return page;
}

// Expects the job's page to show the picture dot for dot; returns how many dots are inked.
inline int expectPagePrints(const std::string& job, const Language& l, const pc::Framebuffer& f,
                            bool twoColour, int screenHeight) {
  const Page want = expectedPage(f, l, twoColour, screenHeight);
  Page got = readPage(job, l, static_cast<int>(want[0].size()));
  EXPECT_GE(got.size(), want.size());
  EXPECT_LT(got.size(), want.size() + l.pins) << "bands beyond the page";
  for (std::size_t r = want.size(); r < got.size(); ++r)
    EXPECT_EQ(std::count(got[r].begin(), got[r].end(), true), 0) << "row " << r << " past the end";
  got.resize(want.size(), std::vector<bool>(want[0].size(), false));
  int wrong = 0, inked = 0;
  std::string first;
  for (std::size_t r = 0; r < want.size(); ++r) {
    for (std::size_t c = 0; c < want[r].size(); ++c) {
      inked += want[r][c];
      if (want[r][c] != got[r][c] && wrong++ == 0)
        first = "row " + std::to_string(r) + " column " + std::to_string(c);
    }
  }
  EXPECT_EQ(wrong, 0) << "dots differ, first at " << first;
  return inked;
}

}  // namespace qb::testing
