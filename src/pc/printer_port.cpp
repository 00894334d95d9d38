#include "pc/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

// Opens a device without creating it, without making it the controlling terminal and without
// waiting for a serial carrier or a parallel printer; later writes block as usual.
int openDevice(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  termios tio{};
  if (::isatty(fd) && ::tcgetattr(fd, &tio) == 0) {
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL;  // ignore the modem lines
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  int linuxStatus = 0;
  const bool reported = ::ioctl(fd, LPGETSTATUS, &linuxStatus) == 0;
  ::close(fd);
  if (!reported) return PrinterStatus{.selected = 1, .notBusy = 1};
  return statusFromLinuxRegister(linuxStatus);
}

PrinterOutput::PrinterOutput(std::string_view name) {
  if (const std::string device = devicePathFor(name); !device.empty()) {
    fd_ = openDevice(device);
  } else if (isDateFileName(name)) {
    fd_ = ::open(std::string(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC,
                 0666);
  }
}

PrinterOutput::PrinterOutput(UserPath file) {
  fd_ = ::open(std::string(file.path).c_str(),
               O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd_ < 0) return;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

PrinterOutput::~PrinterOutput() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t PrinterOutput::write(std::span<const std::uint8_t> bytes) {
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
