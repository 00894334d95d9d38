// The chart's print command on a drawn chart: the readiness check with its flashes and retry,
// the job on each kind of output, and a failed job reported on the status line.
#include "print/print_job.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart_fixture.h"
#include "pc/dos_time.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/printer_port.h"
#include "scratch_directory.h"

namespace qb {
namespace {

// Feeds the keys of a test once the chart is drawn and keeps, for every delay, the status
// line's pixels at that moment. A wait for a key after its keys are used up is a hang-up, so
// that it ends the test instead of blocking it.
class ScriptedHost final : public pc::Host {
 public:
  struct Wait {
    int ms;
    std::vector<std::uint8_t> status;
  };
  static constexpr int extended = 0x100;

  void present(const pc::Machine&) override {}
  bool pollInput(pc::Machine& machine, int timeoutMs) override {
    if (!scripted) return true;
    if (keys.empty()) return timeoutMs == 0;
    for (int key : keys) {
      if (key & extended)
        machine.keyboard.pushExtended(static_cast<std::uint8_t>(key));
      else
        machine.keyboard.pushChar(static_cast<std::uint8_t>(key));
    }
    keys.clear();
    return true;
  }
  void tone(int, int) override {}
  void sleepMs(int ms) override { waits.push_back({ms, statusPixels()}); }
  std::int64_t now() override { return 0; }

  static std::vector<std::uint8_t> statusPixels() {
    const pc::Framebuffer& fb = pc::machine().display.framebuffer();
    const ChartLayout& l = chartLayout(chartModeFor(fb.heightPx - 1));
    return {fb.pixels.begin() + l.statusTop * fb.widthPx,
            fb.pixels.begin() + (l.statusBottom + 1) * fb.widthPx};
  }

  bool scripted = false;
  std::deque<int> keys;
  std::vector<Wait> waits;
};

// The drawn chart's status line.
ChartStatusLine chartStatus() {
  const pc::Framebuffer& fb = pc::machine().display.framebuffer();
  return {fb.widthPx - 1, chartLayout(chartModeFor(fb.heightPx - 1))};
}

// The status line as it looks with `text` on it.
std::vector<std::uint8_t> statusShowing(const char* text) {
  chartStatus().show(text);
  return ScriptedHost::statusPixels();
}

// A status reader that plays back its bytes, the last one for ever, and counts the reads.
std::vector<std::uint8_t> statusBytes;
int statusReads = 0;
std::uint8_t playedStatus(int port) {
  EXPECT_EQ(port, 0);
  const std::size_t i = std::min<std::size_t>(statusReads++, statusBytes.size() - 1);
  return statusBytes[i];
}
std::uint8_t unexpectedStatus(int) {
  ADD_FAILURE() << "the port was checked";
  return 0x90;
}

class ChartPrintCommand : public testing::ScratchDirectory {
 protected:
  void SetUp() override {
    ScratchDirectory::SetUp();
    const ChartRequest chart = testing::chooseMontpelier(8, 16);
    pc::installMachine(std::make_unique<pc::Machine>(host_, pc::MachineConfig{}));
    graphics_ = std::make_unique<ChartGraphics>();
    drawChartPicture(chart);
    host_.scripted = true;
    host_.waits.clear();
    statusReads = 0;
  }
  void TearDown() override {
    graphics_.reset();
    pc::installMachine(nullptr);
    ScratchDirectory::TearDown();
  }
  void printTo(const std::string& port, std::vector<std::uint8_t> status) {
    printer_.port = port;
    statusBytes = std::move(status);
  }
  bool print(ParallelStatusReader readStatus) {
    return printCommand(readStatus, printer_, chartStatus());
  }

  PrinterChoice printer_;

  ScriptedHost host_;
  std::unique_ptr<ChartGraphics> graphics_;
};

constexpr const char* notOnLine = "Printer is not on line.";

TEST_F(ChartPrintCommand, NotReadyFlashesFiveTimesAdvisesAndLeavesOnAnotherKey) {
  setEnv("QUILLBROOK_LPT1", (dir_ / "lp0").string());  // a device named: it may come on line
  printTo("LPT1", {0x18});
  host_.keys = {27};
  EXPECT_FALSE(print(playedStatus));
  EXPECT_EQ(statusReads, 1);
  const auto standing = ScriptedHost::statusPixels();
  std::vector<ScriptedHost::Wait> waits = std::move(host_.waits);

  const auto blank = statusShowing(" ");
  const auto message = statusShowing(notOnLine);
  const auto advice = statusShowing("Please correct and try again.");
  chartStatus().showStandingMessage();
  EXPECT_EQ(standing, ScriptedHost::statusPixels()) << "the standing message is back";
  ASSERT_EQ(waits.size(), 11u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(waits[2 * i].ms, 200) << i;
    EXPECT_TRUE(waits[2 * i].status == blank) << "flash " << i;
    EXPECT_EQ(waits[2 * i + 1].ms, 500) << i;
    EXPECT_TRUE(waits[2 * i + 1].status == message) << "flash " << i;
  }
  EXPECT_EQ(waits[10].ms, 2000);
  EXPECT_TRUE(waits[10].status == advice);
}

// A port without a device on this machine will never be ready: after the advice the status
// line says, for a while, how to print here.
TEST_F(ChartPrintCommand, APortWithoutADeviceHereSaysHowToPrint) {
  if (std::filesystem::exists("/dev/lp0")) GTEST_SKIP() << "this machine has /dev/lp0";
  printTo("LPT1", {0x00});
  host_.keys = {27};
  EXPECT_FALSE(print(playedStatus));
  const std::vector<ScriptedHost::Wait> waits = std::move(host_.waits);
  ASSERT_EQ(waits.size(), 12u);
  EXPECT_TRUE(waits[10].status == statusShowing("Please correct and try again."));
  EXPECT_EQ(waits[11].ms, 4000);
  EXPECT_TRUE(waits[11].status ==
              statusShowing("No /dev/lp0: set QUILLBROOK_LPT1='|lp -d QUEUE -o raw' to use "
                            "the spooler"));
}

// The key after the advice: P checks again, anything else leaves the chart. An extended key
// counts by its scan code, so Down (80, 'P') checks again and Up (72, 'H') leaves.
TEST_F(ChartPrintCommand, TheKeyAfterTheAdviceRetriesOrLeaves) {
  const struct {
    int key;
    bool retries;
  } cases[] = {{'P', true},
               {'p', true},
               {27, false},
               {'x', false},
               {ScriptedHost::extended | 80, true},
               {ScriptedHost::extended | 72, false}};
  std::ofstream(dir_ / "lp0").put('\0');  // a stand-in device: it exists, so it is opened
  setEnv("QUILLBROOK_LPT1", (dir_ / "lp0").string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    printTo("LPT1", {0x29, 0x90});
    statusReads = 0;
    host_.keys = {c.key};
    EXPECT_EQ(print(playedStatus), c.retries);
    EXPECT_EQ(statusReads, c.retries ? 2 : 1);
    EXPECT_EQ(readFile(dir_ / "lp0").size() > 1000, c.retries);
    std::ofstream(dir_ / "lp0", std::ios::trunc).put('\0');
  }
}

// Serial ports and date files are not checked; the date file holds the last print only.
TEST_F(ChartPrintCommand, SerialPortsAndFilesPrintAtOnce) {
  std::ofstream(dir_ / "com2").put('\0');
  setEnv("QUILLBROOK_COM2", (dir_ / "com2").string());
  const auto standing = ScriptedHost::statusPixels();
  for (const char* port : {"COM2", "F0916.DAT", "F0916.DAT"}) {
    SCOPED_TRACE(port);
    printTo(port, {});
    EXPECT_TRUE(print(unexpectedStatus));
    EXPECT_TRUE(host_.waits.empty());
    EXPECT_TRUE(ScriptedHost::statusPixels() == standing) << "nothing to report";
  }
  const std::string printed = readFile("F0916.DAT");
  EXPECT_EQ(printed.substr(0, 3), "\x1B\x41\x08");  // model 46's line spacing comes first
  EXPECT_EQ(printed, readFile(dir_ / "com2"));
}

TEST_F(ChartPrintCommand, AFailedJobIsReportedAndTheChartStays) {
  std::ofstream(dir_ / "com1").put('\0');
  setEnv("QUILLBROOK_COM1", (dir_ / "com1").string());
  setEnv("QUILLBROOK_LPT2", (dir_ / "missing").string());
  const struct {
    const char* port;
    const char* shown;
  } cases[] = {
      {"COM1", "Printing failed: cannot write COM1: File too large"},
      {"LPT2", "Printing failed: cannot open LPT2: No such file or directory"},
      {"F0102.DAT", "Printing failed: cannot open F0102.DAT: not a regular file"},
      {"F0103.DAT", "Printing failed: cannot write F0103.DAT: File too large"},
  };
  std::ofstream("F0103.DAT") << "last print";  // stays as it was: the job did not fit
  // A date file that links elsewhere is refused: the link's target is not written.
  std::ofstream(dir_ / "elsewhere") << "keep";
  std::filesystem::create_symlink(dir_ / "elsewhere", "F0102.DAT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    printer_.port = c.port;
    {
      const testing::FileSizeLimit full(512);
      EXPECT_TRUE(print([](int) -> std::uint8_t { return 0x90; }));
    }
    const auto shown = ScriptedHost::statusPixels();
    EXPECT_TRUE(shown == statusShowing(c.shown));
  }
  EXPECT_EQ(readFile(dir_ / "elsewhere"), "keep");
  EXPECT_EQ(readFile("F0103.DAT"), "last print");
}

// A pipe whose reader leaves mid-job (a printer's program that quits) fails the job, told on the
// status line; the program goes on.
TEST_F(ChartPrintCommand, AReaderThatLeavesMidJobFailsIt) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);  // the job fills it
  setEnv("QUILLBROOK_LPT1", (dir_ / "pipe").string());
  std::thread leaves([reader] {  // at the job's first byte
    pollfd data{reader, POLLIN, 0};
    char byte;
    while (::poll(&data, 1, -1) > 0 && ::read(reader, &byte, 1) != 1) {
    }
    ::close(reader);
  });
  printTo("LPT1", {0x90});
  EXPECT_TRUE(print(playedStatus));
  leaves.join();
  EXPECT_TRUE(ScriptedHost::statusPixels() ==
              statusShowing("Printing failed: cannot write LPT1: Broken pipe"));
}

// A port may name a command, the spooler as a rule: it takes the job on its standard input, the
// port reads as ready, and a command that fails says so on the status line in its own words.
TEST_F(ChartPrintCommand, APortMayHandTheJobToACommand) {
  setEnv("QUILLBROOK_LPT1", "|tee " + (dir_ / "spooled").string());
  EXPECT_EQ(pc::parallelPortStatus(0).toByte(), 0x90);
  const auto standing = ScriptedHost::statusPixels();
  printTo("LPT1", {0x90});
  EXPECT_TRUE(print(playedStatus));
  EXPECT_TRUE(ScriptedHost::statusPixels() == standing) << "nothing to report";
  printTo("F0916.DAT", {});
  EXPECT_TRUE(print(unexpectedStatus));
  EXPECT_EQ(readFile(dir_ / "spooled"), readFile("F0916.DAT"));

  const struct {
    const char* command;
    const char* shown;
  } cases[] = {
      {"|false", "Printing failed: false exited with status 1"},
      {"|ls " QB_SOURCE_DIR "/no-such-file", "Printing failed: ls: cannot access"},
      {"|no-such-spooler -d office",
       "Printing failed: cannot open LPT1: cannot run "
       "no-such-spooler: No such file or directory"},
      {"| ", "Printing failed: cannot open LPT1: no command to print with"},
  };
  printer_.port = "LPT1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    setEnv("QUILLBROOK_LPT1", c.command);
    const PrintResult result = printChart(printer_);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(("Printing failed: " + result.failure).rfind(c.shown, 0), 0u) << result.failure;
  }
  setEnv("QUILLBROOK_LPT1", "|false");
  printTo("LPT1", {0x90});
  EXPECT_TRUE(print(playedStatus));
  EXPECT_TRUE(ScriptedHost::statusPixels() ==
              statusShowing("Printing failed: false exited with status 1"));
}

}  // namespace
}  // namespace qb
