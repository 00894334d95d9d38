#include "pc/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "pc/bounded_write.h"
#include "pc/private/spooler_command.h"

namespace pc {

namespace {

struct DeviceName {
  const char* dos;
  const char* host;
  const char* variable;
};

constexpr DeviceName devices[] = {
    {"LPT1", "/dev/lp0", "QUILLBROOK_LPT1"},   {"LPT2", "/dev/lp1", "QUILLBROOK_LPT2"},
    {"LPT3", "/dev/lp2", "QUILLBROOK_LPT3"},   {"COM1", "/dev/ttyS0", "QUILLBROOK_COM1"},
    {"COM2", "/dev/ttyS1", "QUILLBROOK_COM2"}, {"COM3", "/dev/ttyS2", "QUILLBROOK_COM3"},
    {"COM4", "/dev/ttyS3", "QUILLBROOK_COM4"},
};

// Whether the terminal `fd` is the one the program runs in: its controlling terminal, or the
// one its standard input or output is.
bool isOwnTerminal(int fd) {
  if (!::isatty(fd)) return false;
  if (::tcgetsid(fd) == ::getsid(0)) return true;
  struct stat device, own;
  if (::fstat(fd, &device) != 0) return false;
  for (int ownFd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::isatty(ownFd) && ::fstat(ownFd, &own) == 0 && own.st_rdev == device.st_rdev) return true;
  }
  return false;
}

// Opens a device as it stands (see openWithoutWaiting), a serial port raw. A regular file
// standing in for the device is emptied, so no tail of an earlier job remains. The program's
// own terminal is refused: a job would garble its screen and leave it in raw mode.
int openDevice(const std::string& path, std::string& problem) {
  const int fd = openWithoutWaiting(path, problem);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    problem = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (isOwnTerminal(fd)) {
    problem = "it is the program's own terminal";
    ::close(fd);
    return -1;
  }
  termios tio{};
  if (::isatty(fd) && ::tcgetattr(fd, &tio) == 0) {
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL;  // ignore the modem lines
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  return fd;
}

// A date file in the current directory is only ever a regular file: a link, pipe, device or
// folder of that name is refused, so nothing is written elsewhere and nothing waits for a
// reader. The job goes to a new file that takes the name only when complete (a rename replaces
// the name itself, whatever it has become meanwhile).
bool beginDateFile(const std::string& name, WholeFile& file, std::string& problem) {
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    problem = "not a regular file";
    return false;
  }
  if (file.begin(name)) return true;
  problem = std::strerror(errno);
  return false;
}

}  // namespace

std::uint8_t PrinterStatus::toByte() const {
  return static_cast<std::uint8_t>(timeOut | unused << 1 | ioError << 3 | selected << 4 |
                                   outOfPaper << 5 | acknowledge << 6 | notBusy << 7);
}

PrinterStatus PrinterStatus::fromByte(std::uint8_t value) {
  PrinterStatus s;
  s.timeOut = value & 1;
  s.unused = (value >> 1) & 3;
  s.ioError = (value >> 3) & 1;
  s.selected = (value >> 4) & 1;
  s.outOfPaper = (value >> 5) & 1;
  s.acknowledge = (value >> 6) & 1;
  s.notBusy = (value >> 7) & 1;
  return s;
}

PrinterStatus statusFromLinuxRegister(int linuxStatus) {
  PrinterStatus s;
  s.ioError = (linuxStatus & LP_PERRORP) == 0;
  s.selected = (linuxStatus & LP_PSELECD) != 0;
  s.outOfPaper = (linuxStatus & LP_POUTPA) != 0;
  s.acknowledge = (linuxStatus & LP_PACK) == 0;
  s.notBusy = (linuxStatus & LP_PBUSY) != 0;
  return s;
}

std::string devicePathFor(std::string_view dosName) {
  for (const DeviceName& d : devices) {
    if (dosName != d.dos) continue;
    const char* chosen = std::getenv(d.variable);
    return chosen != nullptr && *chosen != '\0' ? chosen : d.host;
  }
  return {};
}

std::string missingDeviceHint(std::string_view dosName) {
  for (const DeviceName& d : devices) {
    if (dosName != d.dos) continue;
    const char* chosen = std::getenv(d.variable);
    struct stat st;
    if ((chosen != nullptr && *chosen != '\0') || ::stat(d.host, &st) == 0) return {};
    return std::string("No ") + d.host + ": set " + d.variable +
           "='|lp -d QUEUE -o raw' to use the spooler";
  }
  return {};
}

bool isDateFileName(std::string_view name) {
  if (name.size() != 9 || name[0] != 'F' || name.substr(5) != ".DAT") return false;
  for (char c : name.substr(1, 4)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

PrinterStatus parallelPortStatus(int port) {
  if (port < 0 || port > 2) return {};
  const std::string path = devicePathFor(devices[port].dos);
  if (path.starts_with('|')) return PrinterStatus{.selected = 1, .notBusy = 1};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  int linuxStatus = 0;
  const bool reported = ::ioctl(fd, LPGETSTATUS, &linuxStatus) == 0;
  ::close(fd);
  if (!reported) return PrinterStatus{.selected = 1, .notBusy = 1};
  return statusFromLinuxRegister(linuxStatus);
}

PrinterOutput::PrinterOutput(std::string_view name, int patienceMs) : patienceMs_(patienceMs) {
  if (const std::string device = devicePathFor(name); device.starts_with('|')) {
    spooler_ = std::make_unique<SpoolerCommand>(device.substr(1), patienceMs);
    problem_ = spooler_->problem();
  } else if (!device.empty()) {
    fd_ = openDevice(device, problem_);
  } else if (isDateFileName(name)) {
    name_ = name;
    beginDateFile(name_, whole_, problem_);
  } else {
    problem_ = "no such output";
  }
}

PrinterOutput::PrinterOutput(UserPath file, int patienceMs)
    : name_(file.path), patienceMs_(patienceMs) {
  const std::optional<std::string> target = linkTarget(name_, problem_);
  if (!target) return;
  struct stat st;
  if (::stat(target->c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    if (!whole_.begin(*target)) problem_ = std::strerror(errno);
    return;
  }
  fd_ = openWithoutWaiting(*target, problem_);
}

PrinterOutput::PrinterOutput(std::ostream& stream, std::string_view name)
    : name_(name), stream_(&stream) {}

PrinterOutput::~PrinterOutput() {
  if (fd_ >= 0) ::close(fd_);
}

bool PrinterOutput::isOpen() const {
  return fd_ >= 0 || stream_ || whole_.fd() >= 0 || (spooler_ && spooler_->input() >= 0);
}

bool PrinterOutput::finish(bool complete) {
  if (spooler_) {
    if (spooler_->finish()) return true;
    problem_ = spooler_->problem();
    return false;
  }
  if (stream_) {
    const PipeSignalHeld held;
    errno = 0;
    if (stream_->flush()) return true;
    // A stream that failed before says no more: the write that failed said why.
    if (problem_.empty()) problem_ = std::strerror(errno != 0 ? errno : EIO);
    problem_ = "cannot write " + name_ + ": " + problem_;
    return false;
  }
  if (whole_.fd() < 0) return true;
  if (!complete) {  // the job's own failure tells the story; the old file stays
    whole_.discard();
    return true;
  }
  if (whole_.commit(Durability::synced)) return true;
  problem_ = "cannot write " + name_ + ": " + std::strerror(errno);
  return false;
}

std::size_t PrinterOutput::write(std::span<const std::uint8_t> bytes) {
  if (stream_) {
    const PipeSignalHeld held;
    errno = 0;
    if (stream_->write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size())))
      return bytes.size();
    problem_ = std::strerror(errno != 0 ? errno : EIO);
    return 0;
  }
  const int fd = whole_.fd() >= 0 ? whole_.fd() : fd_;
  if (!spooler_ && fd < 0) return 0;
  const WriteOutcome outcome =
      spooler_ ? spooler_->write(bytes) : writeWithin(fd, bytes, patienceMs_);
  if (outcome.written < bytes.size()) problem_ = whyShort(outcome, patienceMs_);
  return outcome.written;
}

}  // namespace pc
