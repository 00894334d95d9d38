#include "print/templates.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace qb {
namespace {

struct Collect : ByteSink {
  std::string bytes;
  void sendByte(std::uint8_t b) override { bytes += static_cast<char>(b); }
};

std::string expand(const PrinterModel& m, const char* tmpl, TemplateValues values,
                   bool* ok = nullptr) {
  Collect out;
  const bool result = expandTemplate(m, tmpl, values, out);
  if (ok) *ok = result;
  return out.bytes;
}

std::string position(int model, int left, int top, TemplateValues* values = nullptr) {
  TemplateValues local;
  Collect out;
  EXPECT_TRUE(sendPositioning(printerModelAt(model), left, top, values ? *values : local, out));
  return out.bytes;
}

TEST(Templates, ModelLineStartsForGivenColumnCounts) {
  EXPECT_EQ(expand(printerModelAt(46), printerModelAt(46).templateFor(TemplateRole::lineStart),
                   {.columns = 576}),
            std::string("\x1B\x4B\x40\x02", 4));
  EXPECT_EQ(expand(printerModelAt(1), printerModelAt(1).templateFor(TemplateRole::lineStart),
                   {.columns = 96}),
            "\x1BN\x1BS0096");
}

TEST(Templates, ValuesAndFormats) {
  const PrinterModel& m = printerModelAt(115);  // 8 bits, 16 pins, 120 x 144 dpi
  const TemplateValues v{.columns = 0x1234, .dataBytes = 10, .x = 7, .y = 3, .colourBits = 4};
  const struct {
    const char* tmpl;
    std::string expected;
  } cases[] = {
      {"<C>\xFF", "4660"},      {"<CA>\xFF", "4660"},
      {"<C0>\xFF", "4660"},     {"<X3>\xFF", "007"},
      {"<C2>\xFF", "4660"},     {"<Y5>\xFF", "00003"},
      {"<CC>\xFF", "\x34"},     {"<CH>\xFF", "\x12\x34"},
      {"<CL>\xFF", "\x34\x12"}, {"<cl>\xFF", "\x34\x12"},
      {"<C4xyz>\xFF", "4660"},  {"<YF>\xFF", "\n\n\n"},
      {"<P>\xFF", "5"},         {"<H>\xFF", "120"},
      {"<R>\xFF", "120"},       {"<V>\xFF", "144"},
      {"<W>\xFF", "10"},        {"<U1>\xFF", "4"},
      {"<!C>\xFF", "!"},        {"<q>\xFF", "81"},
      {"<<C>\xFF", "<"},        {"a\x00<S>b\xFF", std::string("a\0Wb", 4)},
  };
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(expand(m, c.tmpl, v, &ok), c.expected) << c.tmpl;
    EXPECT_TRUE(ok) << c.tmpl;
  }
}

TEST(Templates, UnknownFormatSendsNothingAndFails) {
  bool ok = true;
  EXPECT_EQ(expand(printerModelAt(0), "A<C9>B\xFF", {.columns = 5}, &ok), "AB");
  EXPECT_FALSE(ok);
}

TEST(Templates, PlaneSelectionAndColourActions) {
  TemplateValues v{.colourBits = 4};
  Collect out;
  expandTemplate(printerModelAt(58), "<Z>\xFF", v, out);
  EXPECT_EQ(v.planes, 1);  // the configuration block leaves the planes alone
  EXPECT_EQ(out.bytes, std::string("\0\0\x04\x08\x08\x08\0\x5A\0\x58\0\x55\0\x04\0\x04\0\x06", 18));
  expandTemplate(printerModelAt(57), "<U1>\xFF", v, out);
  EXPECT_EQ(v.planes, 4);

  v.lastPlane = false;
  EXPECT_EQ(expand(printerModelAt(57), "<S>\xFF", v), "V");

  const std::string palette = expand(printerModelAt(57), "<T>\xFF", v);
  EXPECT_TRUE(palette.starts_with("\x1B*v90A\x1B*v88B\x1B*v85C\x1B*v0I\x1B*v5A\x1B*v6B"))
      << palette;
  EXPECT_TRUE(palette.ends_with("\x1B*v4A\x1B*v4B\x1B*v6C\x1B*v15I")) << palette;
  EXPECT_NE(palette.find("\x1B*v65A\x1B*v19B\x1B*v43C\x1B*v13I"), std::string::npos);
}

TEST(Templates, PositioningSegments) {
  EXPECT_EQ(position(56, 100, 100), "\x1B*p300x\x1B*p300Y");
  EXPECT_EQ(position(11, 100, 100), "");  // its one segment has no units: never sent
  EXPECT_EQ(position(56, 0, 0), "");
  EXPECT_EQ(position(56, 0, 50), "\x1B*p150Y");  // a segment whose value is 0 is skipped
  EXPECT_EQ(position(57, 100, 100), "\x1B&a720h720V");
  EXPECT_EQ(position(52, 50, 100), "\x1B$80\x1B\x41\x06");
  TemplateValues v;
  EXPECT_EQ(position(22, 100, 100, &v), "\x1B:\x1BX\x0C\x00\x1B\x41\x04"s + std::string(15, '\n'));
  EXPECT_EQ(v.x, 12);
  EXPECT_EQ(v.y, 15);
  EXPECT_EQ(position(62, 100, 100), "\x0A\x1B\x41\x08");
}

TEST(Templates, RoundingHalvesUpwards) {
  EXPECT_EQ(mulDivRounded(1, 1, 2), 1);
  EXPECT_EQ(mulDivRounded(5, 1, 4), 1);
  EXPECT_EQ(mulDivRounded(3, 1, 4), 1);
  EXPECT_EQ(mulDivRounded(600, 1000, 350), 1714);
  EXPECT_EQ(mulDivRounded(-1, 1000, 2000), 0);
  EXPECT_EQ(mulDivRounded(-3, 1000, 2000), -1);
}

}  // namespace
}  // namespace qb
