#pragma once
// The PC's printer outputs on Linux.
//
// DOS names map onto host devices: "LPT1".."LPT3" are /dev/lp0../dev/lp2 and "COM1".."COM4"
// /dev/ttyS0../dev/ttyS3, unless the environment names another device (QUILLBROOK_LPT1 ..
// QUILLBROOK_LPT3, QUILLBROOK_COM1 .. QUILLBROOK_COM4, e.g. /dev/usb/lp0). A device is only
// ever opened, never created, and a regular file named in its place is emptied first. The one
// other kind of output is a date file "F" MMDD ".DAT" in the current directory, only ever a
// regular file there (never a link, a pipe or a device) and written whole: the job takes the
// file's place once finished, and a job that fails leaves the old file as it was. Every other
// name fails to open, so that no outside text (a profile, say) can choose a path. No output
// waits to open: a pipe without a reader fails at once. Only a path the user names on the
// command line is opened as given (UserPath). Output is binary: every byte reaches the device or
// file as it was written (serial lines are put in raw mode).
//
// A port variable whose value begins with '|' names a command instead of a device, the system's
// spooler as a rule: QUILLBROOK_LPT1='|lp -d office -o raw' hands each job to lp on its standard
// input (see spooler_command.h). Such a port always reads as ready; the job's end waits for the
// command, and its failure is the job's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "pc/bounded_write.h"
#include "pc/whole_file.h"

namespace pc {

class SpoolerCommand;

// The status byte of the BIOS printer service (interrupt 17h), one bit per line of the port:
//
//   bit  field         meaning when set
//   0    timeOut       the BIOS gave up waiting for the printer
//   1-2  unused
//   3    ioError       the printer's ERROR line is active
//   4    selected      SELECT: the printer is on line
//   5    outOfPaper    PAPER END
//   6    acknowledge   ACK: the printer took the last byte
//   7    notBusy       BUSY is inactive: the printer can take a byte
//
// A ready printer reads 90h (not busy, selected).
struct PrinterStatus {
  std::uint8_t timeOut : 1 = 0;
  std::uint8_t unused : 2 = 0;
  std::uint8_t ioError : 1 = 0;
  std::uint8_t selected : 1 = 0;
  std::uint8_t outOfPaper : 1 = 0;
  std::uint8_t acknowledge : 1 = 0;
  std::uint8_t notBusy : 1 = 0;

  std::uint8_t toByte() const;
  static PrinterStatus fromByte(std::uint8_t value);
};

// Maps the status register a Linux parallel-port driver reports (LPGETSTATUS: bit 3 nERROR,
// 4 SELECT, 5 PAPER OUT, 6 nACK, 7 BUSY inverted by the port) onto the BIOS status byte.
PrinterStatus statusFromLinuxRegister(int linuxStatus);

// The host device of a DOS device name, or "" for any other name.
std::string devicePathFor(std::string_view dosName);
// How to print on this machine when the port `dosName` has no device here (no variable names one
// and its default device is missing): "No /dev/lp0: set QUILLBROOK_LPT1='|lp -d QUEUE -o raw'
// to use the spooler", one line of at most 80 characters. Empty when there is a device.
std::string missingDeviceHint(std::string_view dosName);
// True for a date file name "F" followed by four digits and ".DAT".
bool isDateFileName(std::string_view name);

// Status of parallel port 0..2 (interrupt 17h function 02h). A device that is missing or
// cannot be opened reads as 00h, a printer that is off; one that opens but reports no line
// status (a file or a serial adapter standing in) reads as ready.
PrinterStatus parallelPortStatus(int port);

// One open printer output, closed when the object goes.
class PrinterOutput {
 public:
  // Opens the output called `name` (a DOS device name or a date file name); see isOpen().
  // Every write waits at most `patienceMs` for the output to take more of the job, and
  // none once a stop signal came (see bounded_write.h).
  explicit PrinterOutput(std::string_view name, int patienceMs = outputPatienceMs);
  // A path the user typed as the output (a batch command's output file), opened as given:
  // a new or regular file is written whole, as a date file is (a link's target is replaced,
  // the link staying a link); an existing device or pipe is written as it stands (its settings
  // are left alone), and a pipe without a reader fails to open instead of waiting for one.
  struct UserPath {
    std::string_view path;
  };
  explicit PrinterOutput(UserPath file, int patienceMs = outputPatienceMs);
  // A stream the job is written into (a batch command's "-": its output), called name in
  // messages.
  PrinterOutput(std::ostream& stream, std::string_view name);
  ~PrinterOutput();
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  bool isOpen() const;
  // Why the output did not open ("not a regular file", "no program reads it", ...), why a write
  // came out short ("Broken pipe", "No space left on device", ...), or why the job failed at its
  // end.
  const std::string& problem() const { return problem_; }
  // Writes the bytes and returns how many reached the output; fewer means a write failed. A
  // reader that went away fails it, never ending the program with SIGPIPE.
  std::size_t write(std::span<const std::uint8_t> bytes);
  // Ends the job: for a command, closes its input and waits for it; a file written whole takes
  // its place when the job is `complete` and is dropped otherwise, the old file staying as it
  // was. False when the command failed or the file could not take its place (problem() says
  // how).
  bool finish(bool complete);

 private:
  std::string name_;  // of a file written whole or a stream
  WholeFile whole_;
  int fd_ = -1;
  int patienceMs_ = outputPatienceMs;
  std::ostream* stream_ = nullptr;
  std::unique_ptr<SpoolerCommand> spooler_;
  std::string problem_;
};

}  // namespace pc
