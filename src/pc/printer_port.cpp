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

#include "pc/spooler_command.h"
#include "pc/whole_file.h"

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

void blockAgain(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Opens a device without creating it, without making it the controlling terminal and without
// waiting for a serial carrier, a parallel printer or a pipe's reader; later writes block as
// usual. A regular file standing in for the device is emptied, so no tail of an earlier job
// remains.
int openDevice(const std::string& path, std::string& problem) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = whyNotOpened(path, errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    problem = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  termios tio{};
  if (::isatty(fd) && ::tcgetattr(fd, &tio) == 0) {
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL;  // ignore the modem lines
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  blockAgain(fd);
  return fd;
}

// A date file in the current directory is only ever a regular file: a link is not followed and
// a pipe, device or folder is not opened for writing, so nothing is written elsewhere and
// nothing waits for a reader.
int openDateFile(const std::string& name, std::string& problem) {
  constexpr const char* notRegular = "not a regular file";
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    problem = notRegular;
    return -1;
  }
  const int fd = ::open(name.c_str(),
                        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    problem =
        error == ELOOP || error == ENXIO || error == EISDIR ? notRegular : std::strerror(error);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // it changed since the look above
    problem = notRegular;
    ::close(fd);
    return -1;
  }
  if (::ftruncate(fd, 0) != 0) {
    problem = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;  // O_NONBLOCK means nothing to a regular file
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

PrinterOutput::PrinterOutput(std::string_view name) {
  if (const std::string device = devicePathFor(name); device.starts_with('|')) {
    spooler_ = std::make_unique<SpoolerCommand>(device.substr(1));
    problem_ = spooler_->problem();
  } else if (!device.empty()) {
    fd_ = openDevice(device, problem_);
  } else if (isDateFileName(name)) {
    fd_ = openDateFile(std::string(name), problem_);
  } else {
    problem_ = "no such output";
  }
}

PrinterOutput::PrinterOutput(UserPath file) {
  const std::string path(file.path);
  fd_ =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    problem_ = whyNotOpened(path, errno);
    return;
  }
  blockAgain(fd_);
}

PrinterOutput::PrinterOutput(StandardOutput) { fd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0); }

PrinterOutput::~PrinterOutput() {
  if (fd_ >= 0) ::close(fd_);
}

bool PrinterOutput::isOpen() const { return fd_ >= 0 || (spooler_ && spooler_->input() >= 0); }

bool PrinterOutput::finish() {
  if (!spooler_ || spooler_->finish()) return true;
  problem_ = spooler_->problem();
  return false;
}

std::size_t PrinterOutput::write(std::span<const std::uint8_t> bytes) {
  if (spooler_) {
    std::size_t written = 0;
    spooler_->write(bytes.data(), bytes.size(), written);
    return written;
  }
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace pc
