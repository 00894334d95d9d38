#pragma once
// Whether the chosen output can take a print job. Only parallel ports report a status; serial
// ports and files are taken as ready.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qb {

// The parallel port (0 to 2) an output name selects ("LPT1" is 0), or -1 for an output that is
// not checked: a date file, a serial port, any other name.
int parallelPortOf(std::string_view outputPort);

// The message for a parallel port's status byte (bits 1 and 2 ignored), or nothing when the
// printer is ready (90h: not busy, selected).
std::optional<std::string_view> printerStatusMessage(std::uint8_t status);

// Reads the status byte of parallel port 0..2 (interrupt 17h function 02h).
using ParallelStatusReader = std::uint8_t (*)(int port);
// The port's status as the host's device reports it (pc/printer_port.h).
std::uint8_t hostParallelStatus(int port);

// Nothing when outputPort is ready, else the message to show on the chart's status line.
std::optional<std::string_view> checkPrinter(std::string_view outputPort,
                                             ParallelStatusReader readStatus = hostParallelStatus);

}  // namespace qb
