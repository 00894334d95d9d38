/*
 * Checks how a printer port's status byte becomes a message or readiness, and which ports are
 * checked at all. Only LPT1 to LPT3 have a status to read; serial ports and files count as ready.
 */
#include "print/printer_check.h"

#include <gtest/gtest.h>

#include "scratch_directory.h"

namespace qb {
namespace {

constexpr const char* off = "Printer is off or not connected to designated port.";

TEST(PrinterCheck, StatusBytes) {
  const struct {
    std::uint8_t status;
    const char* message;  // nullptr: ready
  } cases[] = {
      {0x90, nullptr},
      {0x96, nullptr},  // bits 1 and 2 are ignored
      {0xD0, off},
      {0x18, "Printer is not on line."},
      {0x29, "Printer is out of paper or warming up."},
      {0x48, "I/O ERROR"},
      {0x00, off},
  };
  for (const auto& c : cases) {
    // An empty result means ready. The fallback text below makes a missing message fail the
    // comparison.
    const auto message = printerStatusMessage(c.status);
    if (c.message == nullptr)
      EXPECT_FALSE(message) << std::hex << int(c.status);
    else
      EXPECT_EQ(message.value_or("ready"), c.message) << std::hex << int(c.status);
  }
}

TEST(PrinterCheck, OnlyParallelPortsAreChecked) {
  // Port numbers start at 0, and -1 means that there is nothing to check.
  EXPECT_EQ(parallelPortOf("LPT1"), 0);
  EXPECT_EQ(parallelPortOf("LPT3"), 2);
  EXPECT_EQ(parallelPortOf("LPT4"), -1);
  EXPECT_EQ(parallelPortOf("COM2"), -1);
  EXPECT_EQ(parallelPortOf("F0916.DAT"), -1);
}

using PrinterCheckPorts = testing::ScratchDirectory;

TEST_F(PrinterCheckPorts, MissingDeviceIsOffOthersAreReady) {
  setEnv("QUILLBROOK_LPT2", (dir_ / "no-such-device").string());
  // The same missing path as for LPT2, yet COM2 must still pass because its device is not looked
  // at.
  setEnv("QUILLBROOK_COM2", (dir_ / "no-such-device").string());
  EXPECT_EQ(checkPrinter("LPT2").value_or("ready"), off);
  EXPECT_FALSE(checkPrinter("COM2"));
  EXPECT_FALSE(checkPrinter("F0916.DAT"));
}

}  // namespace
}  // namespace qb
