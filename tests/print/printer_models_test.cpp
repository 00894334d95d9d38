// Walks the model table against the printers' reference sheets: printer_names.txt (a name
// per index) and printer_families.txt (one tab-separated row per family of identical models:
// members, "bits/pins, HxV dpi[, flags]", then T0..T8 as blank-separated tokens where ESC is
// 1Bh, \xNN a byte, ␠ a blank, ¦ a "|", – an empty template, anything else its own
// characters).
#include "print/printer_models.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "print/templates.h"

namespace qb {
namespace {

std::vector<std::string> split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::vector<std::string> readLines(const char* name) {
  std::ifstream in(std::string(QB_SOURCE_DIR) + "/tests/print/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string templateBytes(const std::string& notation) {
  std::string bytes;
  if (notation == "–") return bytes;
  for (const std::string& token : split(notation, " ")) {
    if (token == "ESC") {
      bytes += '\x1B';
    } else if (token == "␠") {
      bytes += ' ';
    } else if (token == "¦") {
      bytes += '|';
    } else if (token.size() == 4 && token.starts_with("\\x")) {
      bytes += static_cast<char>(std::stoi(token.substr(2), nullptr, 16));
    } else {
      bytes += token;
    }
  }
  return bytes;
}

std::string stored(const char* tmpl) {
  std::string bytes;
  while (*tmpl != templateEnd) bytes += *tmpl++;
  return bytes;
}

struct Params {
  int bits = 0, pins = 0, hdpi = 0, vdpi = 0;
  int colour = 2, reverse = 0, shift = 0, orMask = 0, add = 0, twice = 0;
};

Params parseParams(const std::string& text) {
  Params p;
  const auto fields = split(text, ", ");
  std::sscanf(fields[0].c_str(), "%d/%d", &p.bits, &p.pins);
  const auto dpi = split(fields[1], "×");
  p.hdpi = std::stoi(dpi[0]);
  p.vdpi = std::stoi(dpi[1]);
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const auto words = split(fields[i], " ");
    if (words[0] == "reverse") {
      p.reverse = 1;
      continue;
    }
    const std::string& v = words[1];
    const int value = v.ends_with("h") ? std::stoi(v, nullptr, 16) : std::stoi(v);
    if (words[0] == "colour")
      p.colour = value;
    else if (words[0] == "shift")
      p.shift = value;
    else if (words[0] == "or")
      p.orMask = value;
    else if (words[0] == "add")
      p.add = value;
    else if (words[0] == "twice")
      p.twice = value;
    else
      ADD_FAILURE() << "unknown flag " << words[0];
  }
  return p;
}

TEST(PrinterModels, NamesArePaddedToTwentyFourInTableOrder) {
  const auto names = readLines("printer_names.txt");
  ASSERT_EQ(names.size(), 124u);
  for (int i = 0; i < printerModelCount; ++i) {
    const PrinterModel& m = printerModelAt(i);
    EXPECT_EQ(m.trimmedName(), names[i]) << "model " << i;
    EXPECT_EQ(std::string(m.name.data()), (names[i] + std::string(24, ' ')).substr(0, 24));
  }
  EXPECT_EQ(printerModelAt(46).trimmedName(), "Epson MX-80");
}

TEST(PrinterModels, EveryModelMatchesItsOneFamily) {
  const auto rows = readLines("printer_families.txt");
  ASSERT_EQ(rows.size(), 74u);
  std::map<int, int> familyOf;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto cells = split(rows[row], "\t");
    ASSERT_EQ(cells.size(), 11u) << rows[row];
    const Params p = parseParams(cells[1]);
    for (const std::string& member : split(cells[0], ", ")) {
      const int i = std::stoi(member);
      EXPECT_TRUE(familyOf.emplace(i, static_cast<int>(row)).second) << "model " << i << " twice";
      const PrinterModel& m = printerModelAt(i);
      SCOPED_TRACE("model " + member);
      EXPECT_EQ(m.bitsPerByte, p.bits);
      EXPECT_EQ(m.pinsPerPass, p.pins);
      EXPECT_EQ(m.horizontalDpi, p.hdpi);
      EXPECT_EQ(m.verticalDpi, p.vdpi);
      EXPECT_EQ(m.colourPasses, p.colour);
      EXPECT_EQ(m.reverseBits != 0, p.reverse != 0);
      EXPECT_EQ(m.shift, p.shift);
      EXPECT_EQ(m.orMask, p.orMask);
      EXPECT_EQ(m.addValue, p.add);
      EXPECT_EQ(m.doubledByte, p.twice);
      for (int t = 0; t < templateCount; ++t) {
        EXPECT_EQ(stored(m.templates[t]), templateBytes(cells[2 + t])) << "T" << t;
      }
    }
  }
  EXPECT_EQ(familyOf.size(), 124u);
  EXPECT_EQ(familyOf.begin()->first, 0);
  EXPECT_EQ(familyOf.rbegin()->first, 123);
}

struct Collect : ByteSink {
  std::string bytes;
  void sendByte(std::uint8_t b) override { bytes += static_cast<char>(b); }
};

// One expansion of every template of every family: all succeed, and a template without
// placeholders comes out as its own bytes.
TEST(PrinterModels, EveryTemplateExpands) {
  for (const auto& row : readLines("printer_families.txt")) {
    const auto cells = split(row, "\t");
    const PrinterModel& m = printerModelAt(std::stoi(cells[0]));
    SCOPED_TRACE(cells[0]);
    for (int t = 0; t < templateCount; ++t) {
      TemplateValues values{.columns = 360, .dataBytes = 360, .colourBits = 4};
      Collect out;
      const std::string bytes = stored(m.templates[t]);
      const bool ok = expandTemplate(m, m.templates[t], values, out);
      EXPECT_TRUE(ok) << "T" << t;
      if (bytes.find('<') == std::string::npos)
        EXPECT_EQ(out.bytes, bytes) << "T" << t;
      else
        EXPECT_NE(out.bytes, bytes) << "T" << t;
    }
  }
}

}  // namespace
}  // namespace qb
