// The `chart` command end to end: golden pictures for the dates whose charts show the edge
// cases, on all three adapters, and its command-line errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "command_error.h"
#include "command_output.h"
#include "pc/graphics/png_file.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

std::string goldenPath(const std::string& name, const char* ext = ".png") {
  return std::string(QB_SOURCE_DIR) + "/tests/golden/chart/" + name + ext;
}

// The first differing pixel, for the failure message.
std::string firstDifference(const pc::Framebuffer& want, const pc::Framebuffer& got) {
  if (want.widthPx != got.widthPx || want.heightPx != got.heightPx)
    return "size " + std::to_string(got.widthPx) + "x" + std::to_string(got.heightPx) +
           ", expected " + std::to_string(want.widthPx) + "x" + std::to_string(want.heightPx);
  int count = 0;
  std::string first;
  for (int y = 0; y < want.heightPx; ++y)
    for (int x = 0; x < want.widthPx; ++x)
      if (want.at(x, y) != got.at(x, y) && count++ == 0)
        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                std::to_string(got.at(x, y)) + ", expected " + std::to_string(want.at(x, y));
  return std::to_string(count) + " pixels differ, first " + first;
}

struct Picture {
  const char* name;
  std::vector<std::string> args;
};

// Named by its arguments in test listings (instead of its bytes, which hold pointers).
void PrintTo(const Picture& p, std::ostream* out) {
  for (const std::string& arg : p.args) *out << (&arg == &p.args.front() ? "" : " ") << arg;
}

class ChartPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(ChartPicture, MatchesItsGoldenPicture) {
  const Picture& p = GetParam();
  setenv("TZ", "EST5EDT", 1);  // the command is given the zone as the program reads it
  std::string actual = (fs::path(::testing::TempDir()) / (std::string(p.name) + ".png")).string();
  std::vector<std::string> args = p.args;
  args.insert(args.end(), {"--place", "Montpelier", "--png", actual});
  ASSERT_EQ(testing::runCommand("chart", args), 0);

  if (const char* update = std::getenv("QB_UPDATE_GOLDEN"); update && *update == '1') {
    fs::create_directories(fs::path(goldenPath(p.name)).parent_path());
    fs::copy_file(actual, goldenPath(p.name), fs::copy_options::overwrite_existing);
    return;
  }
  pc::Framebuffer want, got;
  std::string error;
  ASSERT_TRUE(pc::readPng(goldenPath(p.name), want, error))
      << error << " (run with QB_UPDATE_GOLDEN=1 to create it)";
  ASSERT_TRUE(pc::readPng(actual, got, error)) << error;
  if (want.widthPx == got.widthPx && want.heightPx == got.heightPx && want.pixels == got.pixels)
    return;
  fs::copy_file(actual, goldenPath(p.name, ".actual.png"), fs::copy_options::overwrite_existing);
  ADD_FAILURE() << p.name << ": " << firstDifference(want, got) << "; the actual picture is "
                << goldenPath(p.name, ".actual.png");
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ChartPicture,
    ::testing::Values(
        Picture{"jan02_vga", {"--date", "01-02"}},  // no moonrise on the last day
        Picture{"jan02_ega", {"--date", "01-02", "--adapter", "ega"}},
        Picture{"jan02_cga", {"--date", "01-02", "--adapter", "cga"}},
        Picture{"jan17_vga", {"--date", "01-17"}},  // no moonset on the next day
        Picture{"jan20_vga", {"--date", "01-20"}},  // the moon up at the first column
        Picture{"apr02_vga", {"--date", "04-02"}},  // daylight time begins on the 3rd
        Picture{"oct30_vga", {"--date", "10-30"}},  // and ends: one moon window, no spike
        Picture{"jul01_vga_hidden",
                {"--date", "07-01", "--hide-legend"}},  // the sun up at the first column
        Picture{"feb29_1996_cga", {"--date", "02-29", "--year", "1996", "--adapter", "cga"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With --best the picture is taller, and above the band it is the chart's golden picture, pixel
// for pixel, on every adapter.
TEST(ChartCommand, TheBandLeavesTheChartAboveItAsItWas) {
  setenv("TZ", "EST5EDT", 1);
  for (const char* adapter : {"vga", "ega", "cga"}) {
    SCOPED_TRACE(adapter);
    const std::string actual = (fs::path(::testing::TempDir()) / "best.png").string();
    ASSERT_EQ(testing::runCommand("chart", {"--date", "01-02", "--adapter", adapter, "--best",
                                            "--place", "Montpelier", "--png", actual}),
              0);
    pc::Framebuffer want, got;
    std::string error;
    ASSERT_TRUE(pc::readPng(goldenPath(std::string("jan02_") + adapter), want, error)) << error;
    ASSERT_TRUE(pc::readPng(actual, got, error)) << error;
    ASSERT_EQ(got.widthPx, want.widthPx);
    ASSERT_GT(got.heightPx, want.heightPx + want.heightPx / 8);
    EXPECT_TRUE(std::equal(want.pixels.begin(), want.pixels.end(), got.pixels.begin()));
  }
}

TEST(ChartCommand, BadArgumentsGiveOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--date", "01-02", "--png", "x.png"},                           // no place
      {"--place", "Montpelier", "--png", "x.png"},                     // no date
      {"--place", "Montpelier", "--date", "01-02"},                    // no file
      {"--place", "Montpelier", "--date", "02-29", "--png", "x.png"},  // not in 1994
      {"--place", "Montpelier", "--date", "13-01", "--png", "x.png"},
      {"--place", "Montpelier", "--date", "0102", "--png", "x.png"},
      {"--place", "Nowhere Town", "--date", "01-02", "--png", "x.png"},
      {"--place", "Montpelier", "--date", "01-02", "--adapter", "hercules", "--png", "x.png"},
      {"--place", "Montpelier", "--date", "01-02", "--year", "1989", "--png", "x.png"},
      {"--place", "Montpelier", "--date", "01-02", "--png", "x.png", "--legend"},
  };
  for (const auto& args : cases) {
    ::testing::internal::CaptureStderr();
    int status = testing::runCommand("chart", args);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << args[1] << " " << args[3];
    EXPECT_TRUE(testing::isErrorWithHint(err, "chart"));
  }
  EXPECT_FALSE(fs::exists("x.png"));
}

}  // namespace
}  // namespace qb
