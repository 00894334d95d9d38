#include "frontend/terminal/private/image_protocols.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace qb::terminal {
namespace {

// The picture data after the palette: bands of sixels.
std::string sixelBody(const std::string& image) {
  std::size_t palette = image.rfind("#15;2;100;100;100");
  EXPECT_NE(palette, std::string::npos);
  std::string body = image.substr(palette + std::string("#15;2;100;100;100").size());
  EXPECT_TRUE(body.ends_with("\x1b\\"));
  return body.substr(0, body.size() - 2);
}

TEST(TerminalSixel, ColumnsOfSixPixelsBecomeOneCharacterPerColour) {
  // Left column blue, right column green, six rows: one band.
  std::vector<std::uint8_t> points;
  for (int y = 0; y < 6; ++y) points.insert(points.end(), {1, 2});
  std::string image = sixelImage(points, {2, 6});
  EXPECT_TRUE(image.starts_with("\x1bP0;1q\"1;1;2;6"));
  EXPECT_NE(image.find("#6;2;67;33;0"), std::string::npos);  // brown is #AA5500
  EXPECT_NE(image.find("#14;2;100;100;33"), std::string::npos);
  EXPECT_EQ(sixelBody(image), "#1~$#2?~");
}

TEST(TerminalSixel, RunsAreCountedAndBandsSeparated) {
  // Ten pixels wide, seven high: a band of six rows and a band of one.
  std::vector<std::uint8_t> points(70, 4);
  for (int x = 0; x < 3; ++x) points[60 + x] = 0;
  EXPECT_EQ(sixelBody(sixelImage(points, {10, 7})),
            "#4!10~-#0@@@$#4??"
            "?!7@");
}

// Reads a kitty transmission back: its keys and its RGB data.
struct KittyTransmission {
  std::string firstKeys;
  int chunks = 0;
  std::vector<unsigned char> rgb;
};

KittyTransmission readKitty(const std::string& bytes) {
  KittyTransmission t;
  std::string data;
  for (std::size_t at = bytes.find("\x1b_G"); at != std::string::npos;
       at = bytes.find("\x1b_G", at + 1)) {
    std::size_t end = bytes.find("\x1b\\", at);
    std::string command = bytes.substr(at + 3, end - at - 3);
    std::size_t semi = command.find(';');
    if (semi == std::string::npos) continue;  // the delete that goes first
    if (t.chunks++ == 0) t.firstKeys = command.substr(0, semi);
    data += command.substr(semi + 1);
    EXPECT_EQ(command.substr(0, semi).ends_with("m=1"), end + 2 < bytes.size())
        << "chunk " << t.chunks;
  }
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> packed;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : data) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<std::uint32_t>(digits.find(c));
    if ((count += 6) >= 8) packed.push_back(static_cast<unsigned char>(bits >> (count -= 8)));
  }
  t.rgb.resize(1 << 22);
  uLongf size = t.rgb.size();
  EXPECT_EQ(uncompress(t.rgb.data(), &size, packed.data(), packed.size()), Z_OK);
  t.rgb.resize(size);
  return t;
}

TEST(TerminalKitty, SendsThePictureAsCompressedRgbInChunks) {
  // Noise does not compress: the data needs several chunks.
  std::vector<std::uint8_t> points(320 * 200);
  std::uint32_t seed = 1;
  for (std::uint8_t& p : points)
    p = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 28);
  std::string bytes = kittyImage(points, {320, 200}, {64, 24});
  EXPECT_TRUE(bytes.starts_with(kittyDelete()));
  KittyTransmission t = readKitty(bytes);
  EXPECT_GT(t.chunks, 2);
  EXPECT_NE(t.firstKeys.find("a=T,f=24,o=z,i=167,q=2,C=1,s=320,v=200,c=64,r=24"), std::string::npos)
      << t.firstKeys;
  ASSERT_EQ(t.rgb.size(), points.size() * 3);
  // Spot checks of the palette: index 6 is brown, 14 yellow.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i] == 6) {
      EXPECT_EQ((std::vector<unsigned char>(t.rgb.begin() + i * 3, t.rgb.begin() + i * 3 + 3)),
                (std::vector<unsigned char>{0xAA, 0x55, 0x00}));
      break;
    }
  }
}

// Undoes tmux's passthrough: the sequences tmux hands on, and the size of the largest wrapper.
std::string unwrapTmux(const std::string& bytes, std::size_t& largest) {
  const std::string open = "\x1bPtmux;";
  std::string out;
  largest = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    EXPECT_EQ(bytes.compare(at, open.size(), open), 0) << "unwrapped bytes at " << at;
    std::size_t i = at + open.size();
    for (; i + 1 < bytes.size() && !(bytes[i] == '\x1b' && bytes[i + 1] == '\\'); ++i) {
      if (bytes[i] == '\x1b') {
        EXPECT_EQ(bytes[i + 1], '\x1b') << "an ESC not doubled at " << i;
        ++i;
      }
      out += bytes[i];
    }
    largest = std::max(largest, i + 2 - at);
    at = i + 2;
  }
  return out;
}

TEST(TerminalKitty, ThroughTmuxEveryCommandIsWrappedWithItsEscapesDoubled) {
  EXPECT_EQ(tmuxPassthrough("\x1b_Ga=d\x1b\\"), "\x1bPtmux;\x1b\x1b_Ga=d\x1b\x1b\\\x1b\\");

  std::vector<std::uint8_t> points(320 * 200);
  std::uint32_t seed = 7;
  for (std::uint8_t& p : points)
    p = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 28);
  std::size_t largest = 0;
  std::string inner =
      unwrapTmux(kittyImage(points, {320, 200}, {64, 24}, KittyRoute::tmux), largest);
  EXPECT_LE(largest, 8192u);  // one chunk per passthrough, far below tmux's limit
  EXPECT_TRUE(inner.starts_with(kittyDelete()));
  EXPECT_EQ(unwrapTmux(kittyDelete(KittyRoute::tmux), largest), kittyDelete());
  KittyTransmission t = readKitty(inner);
  EXPECT_GT(t.chunks, 2);
  // A placement shown only by placeholder cells; the same picture as sent directly.
  EXPECT_NE(t.firstKeys.find("i=167,q=2,U=1,s=320,v=200,c=64,r=24"), std::string::npos)
      << t.firstKeys;
  EXPECT_EQ(t.rgb, readKitty(kittyImage(points, {320, 200}, {64, 24})).rgb);
}

TEST(TerminalKitty, PlaceholderCellsNumberTheirRowAndColumn) {
  // U+10EEEE, then the row's mark, then the column's.
  EXPECT_EQ(kittyPlaceholderRow(0, 2),
            "\U0010EEEE\u0305\u0305"
            "\U0010EEEE\u0305\u030D");
  EXPECT_EQ(kittyPlaceholderRow(17, 1), "\U0010EEEE\u0363\u0305");
  // The last marks lie outside the first plane; each cell is one placeholder.
  std::string row = kittyPlaceholderRow(1, kittyPlaceholderLimit);
  EXPECT_TRUE(row.ends_with("\U0010EEEE\u030D\U0001D244"));
  std::size_t cells = 0;
  for (std::size_t at = row.find("\U0010EEEE"); at != std::string::npos;
       at = row.find("\U0010EEEE", at + 1))
    ++cells;
  EXPECT_EQ(cells, static_cast<std::size_t>(kittyPlaceholderLimit));
}

}  // namespace
}  // namespace qb::terminal
