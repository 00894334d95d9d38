// quillbrook print: the streams it writes, read back by a reader of the printers' command
// languages of its own into a page of dots, and compared dot for dot with the chart's picture
// turned and scaled: page row r shows screen column x(r) = (dotsAlong - 1 - r) x 1000 /
// scaleAlong, page column c screen row y(c) = c x 1000 / scaleAcross, both rounded and held
// inside the screen; colours 8 to 15 put ink down (1 on the two-colour screen).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_output.h"
#include "common/app_state.h"
#include "pc/display.h"
#include "pc/dos_time.h"
#include "pc/graphics/png_file.h"
#include "scratch_directory.h"
#include "command_error.h"

namespace qb {
namespace {

int rounded(long a, long b, long c) { return static_cast<int>((2 * a * b + c) / (2 * c)); }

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

const Language languages[] = {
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
Page readPage(const std::string& s, const Language& l, int across) {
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

// The chart's picture as the page should show it.
Page expectedPage(const pc::Framebuffer& f, const Language& l, bool twoColour) {
  const int along = rounded(800, l.dpiAlong, 100);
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

class PrintCommand : public testing::ScratchDirectory {
 protected:
  void SetUp() override {
    ScratchDirectory::SetUp();
    setEnv("TZ", "EST5EDT");  // the commands are given the zone as the program reads it
  }
  static int run(std::vector<std::string> args) {
    return testing::runCommand("print", std::move(args));
  }
};

TEST_F(PrintCommand, StreamsShowTheChartTurnedAndScaled) {
  for (const char* adapter : {"vga", "ega", "cga"}) {
    std::vector<std::string> chart = {"--place", "Montpelier", "--date",
                                      "09-16",   "--adapter",  adapter};
    std::vector<std::string> png = chart;
    png.insert(png.end(), {"--png", "chart.png"});
    ASSERT_EQ(testing::runCommand("chart", png), 0);
    pc::Framebuffer frame;
    std::string error;
    ASSERT_TRUE(pc::readPng("chart.png", frame, error)) << error;
    for (const Language& l : languages) {
      SCOPED_TRACE(std::string(adapter) + ", model " + std::to_string(l.model) + ": " + l.name);
      std::vector<std::string> args = chart;
      args.insert(args.end(), {"--printer", std::to_string(l.model), "--out", "page.prn"});
      ASSERT_EQ(run(args), 0);
      const Page want = expectedPage(frame, l, std::string(adapter) == "cga");
      Page got = readPage(readFile("page.prn"), l, static_cast<int>(want[0].size()));
      ASSERT_GE(got.size(), want.size());
      ASSERT_LT(got.size(), want.size() + l.pins) << "bands beyond the page";
      for (std::size_t r = want.size(); r < got.size(); ++r) {
        EXPECT_EQ(std::count(got[r].begin(), got[r].end(), true), 0)
            << "row " << r << " past the end";
      }
      got.resize(want.size());
      int wrong = 0;
      std::string first;
      for (std::size_t r = 0; r < want.size(); ++r) {
        for (std::size_t c = 0; c < want[r].size(); ++c) {
          if (want[r][c] != got[r][c] && wrong++ == 0)
            first = "row " + std::to_string(r) + " column " + std::to_string(c);
        }
      }
      EXPECT_EQ(wrong, 0) << "dots differ, first at " << first;
      int inked = 0;
      for (const auto& row : want)
        inked += static_cast<int>(std::count(row.begin(), row.end(), true));
      EXPECT_GT(inked, 1000) << "the chart has ink to compare";
    }
  }
}

TEST_F(PrintCommand, BadArgumentsGiveOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--date", "09-16", "--printer", "46", "--out", "x.prn"},
      {"--place", "Montpelier", "--printer", "46", "--out", "x.prn"},
      {"--place", "Montpelier", "--date", "09-16", "--out", "x.prn"},
      {"--place", "Montpelier", "--date", "09-16", "--printer", "46"},
      {"--place", "Montpelier", "--date", "09-16", "--printer", "124", "--out", "x.prn"},
      {"--place", "Montpelier", "--date", "09-16", "--printer", "-1", "--out", "x.prn"},
      {"--place", "Montpelier", "--date", "09-16", "--printer", "4x", "--out", "x.prn"},
      {"--place", "Montpelier", "--date", "09-16", "--printer", "46", "--out", ""},
      {"--place", "Montpelier", "--date", "09-16", "--printer", "46", "--out"},
      {"--place", "Nowhere Town", "--date", "09-16", "--printer", "46", "--out", "x.prn"},
      {"--place", "Montpelier", "--date", "02-29", "--printer", "46", "--out", "x.prn"},
      {"--place", "Montpelier", "--date", "09-16", "--adapter", "mda", "--printer", "46", "--out",
       "x.prn"},
      {"--place", "Montpelier", "--date", "09-16", "--printer", "46", "--out", "x.prn", "--port",
       "LPT1"},
  };
  for (const auto& args : cases) {
    ::testing::internal::CaptureStderr();
    const int status = run(args);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(testing::isErrorWithHint(err, "print"));
  }
  EXPECT_FALSE(std::filesystem::exists("x.prn"));
}

// The file named is the user's: created, replaced by a new print, any name; a job that cannot
// write says why with status 1 and leaves the old file as it was, with nothing beside it.
// A port without a device on this machine fails with one line that says how to print here.
TEST_F(PrintCommand, APortWithoutADeviceHereSaysHowToPrint) {
  if (std::filesystem::exists("/dev/lp0")) GTEST_SKIP() << "this machine has /dev/lp0";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--place", "Montpelier", "--date", "09-16", "--printer", "46", "--port", "LPT1"}),
            1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "quillbrook print: cannot open LPT1: No such file or directory; no /dev/lp0: set "
            "QUILLBROOK_LPT1='|lp -d QUEUE -o raw' to print via the spooler, or give --out FILE\n");
}

TEST_F(PrintCommand, TheOutputFileAsNamed) {
  const std::vector<std::string> base = {"--place",   "Montpelier", "--date", "09-16",
                                         "--printer", "46",         "--out"};
  auto withOut = [&](const std::string& out) {
    std::vector<std::string> args = base;
    args.push_back(out);
    return args;
  };
  ASSERT_EQ(run(withOut("LPT1")), 0);  // a file of that name, no device
  const std::string once = readFile("LPT1");
  EXPECT_GT(once.size(), 20000u);
  std::ofstream("chart.prn") << std::string(100000, 'x');
  ASSERT_EQ(run(withOut("chart.prn")), 0);
  EXPECT_EQ(readFile("chart.prn"), once);

  std::ofstream("full.prn") << "old print";
  for (const std::string& out :
       {dir_.string(), (dir_ / "full.prn").string(), (dir_ / "no" / "such.prn").string()}) {
    ::testing::internal::CaptureStderr();
    {
      const testing::FileSizeLimit full(512);  // full.prn cannot take the job
      EXPECT_EQ(run(withOut(out)), 1) << out;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(out), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
  EXPECT_EQ(readFile("full.prn"), "old print");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 3);
}

// A chart picture replaces its file only once it is complete: a write that fails (a full disk)
// keeps the old picture; a pipe is written as it stands and, without a reader, fails at once.
// Each failure is one line and status 1.
TEST_F(PrintCommand, AChartPictureThatCannotBeWrittenLeavesWhatWasThere) {
  std::ofstream("chart.png") << "old picture";
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  for (const char* png : {"chart.png", "pipe"}) {
    const std::vector<std::string> args = {"--place", "Montpelier", "--date", "09-16", "--png",
                                           png};
    ::testing::internal::CaptureStderr();
    {
      const testing::FileSizeLimit full(512);
      EXPECT_EQ(testing::runCommand("chart", args), 1) << png;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("quillbrook chart: cannot write ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
  EXPECT_EQ(readFile("chart.png"), "old picture");
  EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

}  // namespace
}  // namespace qb
