/*
 * Decides from an output's name whether it has a status to read, and turns that status into a
 * message or into nothing when printing may start.
 */
#include "print/printer_check.h"

#include "pc/printer_port.h"

namespace qb {

int parallelPortOf(std::string_view outputPort) {
  // The length test guards the read of the fourth character, the port digit: "LPT3" gives 2,
  // "LPT4" gives -1.
  if (outputPort.empty() || outputPort[0] != 'L' || outputPort.size() < 4) return -1;
  const int n = outputPort[3] - '1';
  return n >= 0 && n <= 2 ? n : -1;
}

std::optional<std::string_view> printerStatusMessage(std::uint8_t status) {
  const int s = status & 0xF9;
  if (s == 0x90) return std::nullopt;
  // The order of tests decides the message: 0x28 passes this one and is reported as out of paper,
  // but 0x20 stops here.
  if ((s & 0x09) == 0 || (s & 0x80) != 0)
    return "Printer is off or not connected to designated port.";
  if ((s & 0xE0) == 0) return "Printer is not on line.";
  if ((s & 0x20) != 0) return "Printer is out of paper or warming up.";
  return "I/O ERROR";
}

std::uint8_t hostParallelStatus(int port) { return pc::parallelPortStatus(port).toByte(); }

std::optional<std::string_view> checkPrinter(std::string_view outputPort,
                                             ParallelStatusReader readStatus) {
  const int port = parallelPortOf(outputPort);
  if (port < 0) return std::nullopt;
  return printerStatusMessage(readStatus(port));
}

}  // namespace qb
