#include "pc/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

#include "scratch_directory.h"

namespace pc {
namespace {

TEST(PrinterStatus, BitFieldsMatchTheStatusByte) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(PrinterStatus::fromByte(static_cast<std::uint8_t>(b)).toByte(), b);
  }
  EXPECT_EQ((PrinterStatus{.selected = 1, .notBusy = 1}.toByte()), 0x90);
  EXPECT_EQ(PrinterStatus{.timeOut = 1}.toByte(), 0x01);
  EXPECT_EQ(PrinterStatus{.ioError = 1}.toByte(), 0x08);
  EXPECT_EQ(PrinterStatus{.acknowledge = 1}.toByte(), 0x40);
}

TEST(PrinterStatus, LinuxRegisterMapsOntoTheBiosByte) {
  const struct {
    int lines;
    std::uint8_t bios;
  } cases[] = {
      {LP_PBUSY | LP_PACK | LP_PSELECD | LP_PERRORP, 0x90},  // idle and ready
      {LP_PACK | LP_PSELECD | LP_PERRORP, 0x10},             // busy
      {LP_PBUSY | LP_PSELECD | LP_PERRORP, 0xD0},            // acknowledging
      {LP_PBUSY | LP_PACK | LP_POUTPA | LP_PSELECD, 0xB8},   // out of paper, error
      {LP_PACK, 0x08},                                       // off line, error
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statusFromLinuxRegister(c.lines).toByte(), c.bios) << std::hex << c.lines;
  }
}

TEST(PrinterPort, NamesAndDevices) {
  EXPECT_EQ(devicePathFor("LPT1"), "/dev/lp0");
  EXPECT_EQ(devicePathFor("COM4"), "/dev/ttyS3");
  EXPECT_EQ(devicePathFor("LPT4"), "");
  EXPECT_EQ(devicePathFor("F0916.DAT"), "");
  for (const char* name : {"F0916.DAT", "F0101.DAT"}) EXPECT_TRUE(isDateFileName(name)) << name;
  for (const char* name : {"f0916.dat", "F09A6.DAT", "F0916.DA", "../F0916.DAT", "F0916.DATX",
                           "F/916.DAT", "PRN", ""}) {
    EXPECT_FALSE(isDateFileName(name)) << name;
  }
}

using PrinterPortFiles = qb::testing::ScratchDirectory;

// A date file takes the job's place whole when it is finished; a job that failed or never
// finished leaves the last one as it was, and nothing beside it.
TEST_F(PrinterPortFiles, DateFileGetsEveryByteUnchangedAndIsReplacedWholeEachTime) {
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  {
    PrinterOutput out("F0916.DAT");
    ASSERT_TRUE(out.isOpen());
    EXPECT_EQ(out.write(all), 256u);
    EXPECT_EQ(out.write(all), 256u);
    EXPECT_TRUE(out.finish(true));
  }
  EXPECT_EQ(readFile("F0916.DAT").size(), 512u);
  {
    PrinterOutput out("F0916.DAT");
    EXPECT_EQ(out.write(std::span(all).first(10)), 10u);
    EXPECT_TRUE(out.finish(true));
  }
  const std::string last(all.begin(), all.begin() + 10);
  EXPECT_EQ(readFile("F0916.DAT"), last);
  for (const bool ended : {true, false}) {
    PrinterOutput out("F0916.DAT");
    EXPECT_EQ(out.write(all), 256u);
    if (ended) {
      EXPECT_TRUE(out.finish(false));
    }
  }
  EXPECT_EQ(readFile("F0916.DAT"), last);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(PrinterPortFiles, OtherNamesAndMissingDevicesAreNeverCreated) {
  setEnv("QUILLBROOK_LPT1", (dir_ / "lp-missing").string());
  setEnv("QUILLBROOK_COM3", (dir_ / "tty-missing").string());
  for (const char* name : {"LPT1", "COM3", "PRN", "f0916.dat", "notes.txt"}) {
    PrinterOutput out(name);
    EXPECT_FALSE(out.isOpen()) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// A date file is only ever a regular file of this folder: a link (even one to a regular file,
// or a dangling one), a pipe or a folder in its place is refused at once, and nothing is
// written anywhere.
TEST_F(PrinterPortFiles, DateFileThatIsNoRegularFileIsRefused) {
  std::filesystem::create_directory("outside");
  std::ofstream("outside/kept") << "kept";
  std::filesystem::create_symlink("outside/kept", "F0101.DAT");
  std::filesystem::create_symlink("outside/new", "F0102.DAT");
  ASSERT_EQ(::mkfifo("F0103.DAT", 0600), 0);
  std::filesystem::create_directory("F0104.DAT");
  for (const char* name : {"F0101.DAT", "F0102.DAT", "F0103.DAT", "F0104.DAT"}) {
    PrinterOutput out(name);
    EXPECT_FALSE(out.isOpen()) << name;
    EXPECT_EQ(out.problem(), "not a regular file") << name;
  }
  EXPECT_EQ(readFile("outside/kept"), "kept");
  EXPECT_FALSE(std::filesystem::exists("outside/new"));
}

// A port variable may name a pipe: without a reader it fails at once instead of holding the
// chart up; a regular file standing in for a device is emptied before each job.
TEST_F(PrinterPortFiles, DevicesOpenWithoutWaitingAndStandInFilesStartEmpty) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  setEnv("QUILLBROOK_LPT2", (dir_ / "pipe").string());
  PrinterOutput pipe("LPT2");
  EXPECT_FALSE(pipe.isOpen());
  EXPECT_EQ(pipe.problem(), "no program reads it");

  std::ofstream("job") << std::string(100, 'x');
  setEnv("QUILLBROOK_LPT1", (dir_ / "job").string());
  {
    PrinterOutput out("LPT1");
    ASSERT_TRUE(out.isOpen());
    EXPECT_EQ(out.write(std::vector<std::uint8_t>{'n', 'e', 'w'}), 3u);
  }
  EXPECT_EQ(readFile("job"), "new");
}

TEST_F(PrinterPortFiles, ParallelStatusOfMissingStandInAndFullDevices) {
  setEnv("QUILLBROOK_LPT1", (dir_ / "lp-missing").string());
  setEnv("QUILLBROOK_LPT2", "/dev/null");
  EXPECT_EQ(parallelPortStatus(0).toByte(), 0x00);  // off
  EXPECT_EQ(parallelPortStatus(1).toByte(), 0x90);  // opens, reports no lines: ready
  EXPECT_EQ(parallelPortStatus(3).toByte(), 0x00);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "lp-missing"));
}

TEST_F(PrinterPortFiles, SerialPortIsRawAndDoesNotWaitForCarrier) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  setEnv("QUILLBROOK_COM1", ::ptsname(master));
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  std::string received;
  {
    PrinterOutput out("COM1");
    ASSERT_TRUE(out.isOpen());
    EXPECT_EQ(out.write(all), 256u);
    pollfd p{master, POLLIN, 0};
    char buffer[512];
    while (received.size() < 256 && ::poll(&p, 1, 10000) > 0) {  // long only when bytes are lost
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(master);
  EXPECT_EQ(received, std::string(all.begin(), all.end()));  // no CR added to LF, nothing lost
}

// The terminal the program runs in is no printer port: a job would garble its screen, and the
// serial settings would leave it raw.
TEST_F(PrinterPortFiles, TheProgramsOwnTerminalIsRefused) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  termios before{}, after{};
  ASSERT_EQ(::tcgetattr(terminal, &before), 0);
  setEnv("QUILLBROOK_COM1", ::ptsname(master));
  const int savedError = ::dup(STDERR_FILENO);
  ::dup2(terminal, STDERR_FILENO);  // the program's own terminal now
  PrinterOutput out("COM1");
  ::dup2(savedError, STDERR_FILENO);
  ::close(savedError);
  EXPECT_FALSE(out.isOpen());
  EXPECT_EQ(out.problem(), "it is the program's own terminal");
  ASSERT_EQ(::tcgetattr(terminal, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);  // not made raw
  ::close(terminal);
  ::close(master);
}

// A path typed by the user is opened as given (a link's target replaced, the link staying a
// link); a pipe nobody reads fails at once instead of holding the print up for ever, and the
// same pipe with a reader takes every byte.
TEST_F(PrinterPortFiles, UserPathsOpenAsGivenWithoutWaitingForAPipe) {
  std::filesystem::create_symlink("any name.prn", "linked.prn");
  for (const char* path : {"any name.prn", "linked.prn"}) {
    PrinterOutput out(PrinterOutput::UserPath{path});
    ASSERT_TRUE(out.isOpen());
    EXPECT_EQ(out.write(std::vector<std::uint8_t>{0x1B, 0x00, 0xFF}), 3u);
    EXPECT_TRUE(out.finish(true));
  }
  EXPECT_EQ(readFile("any name.prn"), std::string("\x1B\x00\xFF", 3));
  EXPECT_TRUE(std::filesystem::is_symlink("linked.prn"));

  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  EXPECT_FALSE(PrinterOutput(PrinterOutput::UserPath{"pipe"}).isOpen());
  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    PrinterOutput out(PrinterOutput::UserPath{"pipe"});
    ASSERT_TRUE(out.isOpen());
    EXPECT_EQ(out.write(std::vector<std::uint8_t>{'P', 0x0C}), 2u);
    EXPECT_TRUE(out.finish(true));
  }
  char got[4] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 2);
  EXPECT_EQ(std::string(got, 2), "P\x0C");
  ::close(reader);
}

}  // namespace
}  // namespace pc
