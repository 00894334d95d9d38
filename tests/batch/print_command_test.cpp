// quillbrook print: the streams it writes, read back into a page of dots and compared dot for
// dot with the chart's picture turned and scaled (print_page.h).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_error.h"
#include "command_output.h"
#include "pc/display.h"
#include "pc/dos_time.h"
#include "pc/graphics/png_file.h"
#include "print_page.h"
#include "scratch_directory.h"

namespace qb {
namespace {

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

// The chart, and the chart with its band of best periods below, print as `chart` draws them,
// on every adapter: 6 inches across the paper, the taller picture shorter down the page.
TEST_F(PrintCommand, StreamsShowTheChartTurnedAndScaled) {
  struct Adapter {
    const char* name;
    int screenHeight;
  } adapters[] = {{"vga", 480}, {"ega", 350}, {"cga", 200}};
  for (const Adapter& adapter : adapters) {
    for (const bool best : {false, true}) {
      std::vector<std::string> chart = {"--place", "Montpelier", "--date",
                                        "09-16",   "--adapter",  adapter.name};
      if (best) chart.push_back("--best");
      std::vector<std::string> png = chart;
      png.insert(png.end(), {"--png", "chart.png"});
      ASSERT_EQ(testing::runCommand("chart", png), 0);
      pc::Framebuffer frame;
      std::string error;
      ASSERT_TRUE(pc::readPng("chart.png", frame, error)) << error;
      EXPECT_EQ(frame.heightPx > adapter.screenHeight, best);
      for (const testing::Language& l : testing::languages) {
        SCOPED_TRACE(std::string(adapter.name) + (best ? " --best" : "") + ", model " +
                     std::to_string(l.model) + ": " + l.name);
        std::vector<std::string> args = chart;
        args.insert(args.end(), {"--printer", std::to_string(l.model), "--out", "page.prn"});
        ASSERT_EQ(run(args), 0);
        const int inked =
            testing::expectPagePrints(readFile("page.prn"), l, frame,
                                      std::string(adapter.name) == "cga", adapter.screenHeight);
        EXPECT_GT(inked, 1000) << "the chart has ink to compare";
      }
    }
  }
}

// Every model prints the chart, the chart with its band and the month sheet: through the same
// engine, on the same templates.
TEST_F(PrintCommand, EveryModelPrintsTheChartTheBandAndTheMonth) {
  for (int model = 0; model < 124; ++model) {
    SCOPED_TRACE(::testing::Message() << "model " << model);
    const std::string m = std::to_string(model);
    const std::vector<std::string> chart = {"--place", "Montpelier", "--date", "09-16", "--printer",
                                            m,         "--out",      "-"};
    std::vector<std::string> best = chart;
    best.push_back("--best");
    const testing::CommandResult plain = testing::runCaptured("print", chart);
    const testing::CommandResult band = testing::runCaptured("print", best);
    const testing::CommandResult month = testing::runCaptured(
        "month", {"--place", "Montpelier", "--month", "09", "--printer", m, "--out", "-"});
    for (const testing::CommandResult* r : {&plain, &band, &month}) {
      EXPECT_EQ(r->status, 0) << r->err;
      EXPECT_EQ(r->err, "");
    }
    EXPECT_FALSE(plain.out.empty());
    EXPECT_NE(band.out, plain.out);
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
            "QUILLBROOK_LPT1='|lp -d QUEUE -o raw' to use the spooler, or give --out FILE\n");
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
    const std::vector<std::string> args = {"--place", "Montpelier", "--date",
                                           "09-16",   "--png",      png};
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
