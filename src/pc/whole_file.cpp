#include "pc/whole_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>

#include "pc/bounded_write.h"
#include "pc/descriptor_output.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr int maxLinkHops = 40;  // as the kernel allows
constexpr std::string_view uniqueLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool failed(std::string& error, const std::string& path, int why) {
  error = "cannot write " + path + ": " + std::strerror(why);
  return false;
}

// "<target>.<kind>-<pid>-": the start of a new file's name, recognisably ours and naming the
// process that writes it.
std::string ourPrefix(const std::string& target, std::string_view kind) {
  return target + "." + std::string(kind) + "-" + std::to_string(::getpid()) + "-";
}

// Creates a new file whose name starts with `prefix`; its name is left in `name`.
int createUnique(const std::string& prefix, std::string& name) {
  name = prefix + "XXXXXX";
  return ::mkostemp(name.data(), O_CLOEXEC);
}

// The old file's permissions, or those a new file gets. The target's links are followed
// already: one put in its place since is not, lest it lend us the permissions of its file.
mode_t modeFor(const std::string& target) {
  struct stat old;
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string folderOf(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? "." : folder.string();
}

// A rename is on the disk once its folder is.
void syncFolder(const std::string& target) {
  const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A device or pipe, written as it stands, within the patience of printer outputs.
bool writeDevice(const std::string& path, std::string_view bytes, std::string& error) {
  std::string problem;
  const int fd = openWithoutWaiting(path, problem);
  if (fd < 0) {
    error = "cannot write " + path + ": " + problem;
    return false;
  }
  const WriteOutcome outcome = writeWithin(
      fd, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, outputPatienceMs);
  ::close(fd);
  if (outcome.written == bytes.size()) return true;
  error = "cannot write " + path + ": " + whyShort(outcome, outputPatienceMs);
  return false;
}

// The process id in a name "<prefix><pid>-XXXXXX" that one of our kinds of file carries, or 0.
pid_t leftoverProcess(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return 0;
  const std::string_view pid = name.substr(0, dash), unique = name.substr(dash + 1);
  // The id as the process wrote it: digits, without a leading zero.
  if (pid[0] == '0' || pid.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  if (unique.size() != 6 || unique.find_first_not_of(uniqueLetters) != std::string_view::npos)
    return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool processGone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

// The kernel's rule for links in sticky world-writable folders (protected_symlinks), whether
// or not the system enforces it: such a link is followed only when its owner is the user
// running or owns the folder.
bool mayFollow(const fs::path& folder, const struct stat& link) {
  struct stat st;
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return true;
  const bool shared = (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

// Whether `folder` is the kernel's /proc, whose links to open files (/dev/stdout leads there)
// name no path when the file is a pipe, a socket or deleted: only opening them follows them.
bool isProcFolder(const fs::path& folder) {
  struct statfs fs;
  return ::statfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

std::optional<std::string> linkTarget(const std::string& path, std::string& problem) {
  // The part walked so far holds no link, so its parent is the real folder above it.
  const fs::path whole = path, relative = whole.relative_path();
  fs::path walked = whole.root_path();
  std::deque<fs::path> ahead(relative.begin(), relative.end());
  int hops = 0;
  while (!ahead.empty()) {
    const fs::path name = ahead.front();
    ahead.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      walked = walked.empty() || walked.filename() == ".." ? walked / ".." : walked.parent_path();
      continue;
    }
    const fs::path next = walked / name;
    struct stat link;
    if (name.empty() || ::lstat(next.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      walked = next;
      continue;
    }
    if (++hops > maxLinkHops) {
      problem = std::strerror(ELOOP);
      return std::nullopt;
    }
    if (!mayFollow(walked, link)) {
      problem = "not following another user's link in a shared folder";
      return std::nullopt;
    }
    std::error_code error;
    const fs::path to = fs::read_symlink(next, error);
    struct stat named;
    if (error || (isProcFolder(walked) &&
                  ::lstat((to.is_absolute() ? to : walked / to).c_str(), &named) != 0)) {
      walked = next;
      continue;
    }
    if (to.is_absolute()) walked = to.root_path();
    const fs::path toRelative = to.relative_path();
    ahead.insert(ahead.begin(), toRelative.begin(), toRelative.end());
  }
  return walked.empty() ? path : walked.string();
}

bool WholeFile::begin(const std::string& target) {
  discard();
  removeLeftovers(target);
  target_ = target;
  fd_ = createUnique(ourPrefix(target, "save"), temporary_);
  if (fd_ < 0) {
    temporary_.clear();
    return false;
  }
  if (::fchmod(fd_, modeFor(target)) == 0) return true;
  const int why = errno;
  discard();
  errno = why;
  return false;
}

bool WholeFile::commit(Durability durability) {
  bool ok = durability == Durability::cached || ::fsync(fd_) == 0;
  int why = errno;
  if (::close(fd_) != 0 && ok) {
    ok = false;
    why = errno;
  }
  fd_ = -1;
  if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    discard();
    errno = why;
    return false;
  }
  temporary_.clear();
  if (durability == Durability::synced) syncFolder(target_);
  return true;
}

void WholeFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool keepCopy(const std::string& target, const std::string& copy) {
  const int in = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  std::string bytes;
  bool ok = ::fstat(in, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    ok = false;
    errno = EINVAL;
  }
  char buffer[4096];
  for (ssize_t n; ok && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
    ok = n > 0;
    if (ok) bytes.append(buffer, static_cast<std::size_t>(n));
  }
  const int readError = errno;
  ::close(in);
  if (!ok) {
    errno = readError;
    return false;
  }
  // Written beside under the name of a new file of ours (a killed run's is cleaned up as such),
  // then linked in: a link neither replaces what has the name nor follows it.
  std::string temporary;
  const int fd = createUnique(ourPrefix(target, "save"), temporary);
  if (fd < 0) return false;
  ok = ::fchmod(fd, st.st_mode & 07777) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  int why = errno;
  ::close(fd);
  if (ok && ::link(temporary.c_str(), copy.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  ::unlink(temporary.c_str());
  if (ok) syncFolder(copy);
  errno = why;
  return ok;
}

bool replaceFile(const std::string& path, std::string_view bytes, Durability durability,
                 std::string& error) {
  std::string problem;
  const std::optional<std::string> target = linkTarget(path, problem);
  if (!target) {
    error = "cannot write " + path + ": " + problem;
    return false;
  }
  // Only a file is replaced: a rename over a device or a pipe would remove it.
  struct stat existing;
  if (::stat(target->c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    error = "cannot write " + path + ": not a regular file";
    return false;
  }
  WholeFile file;
  if (!file.begin(*target) || !writeAll(file.fd(), bytes) || !file.commit(durability))
    return failed(error, path, errno);
  return true;
}

bool writeOutputFile(const std::string& path, std::string_view bytes, Durability durability,
                     std::string& error) {
  struct stat existing;
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
      !S_ISDIR(existing.st_mode))
    return writeDevice(path, bytes, error);
  return replaceFile(path, bytes, durability, error);
}

int openWithoutWaiting(const std::string& path, std::string& problem) {
  const std::optional<std::string> target = linkTarget(path, problem);
  if (!target) return -1;
  // The path as checked, holding no link: one put in its place since is not followed. Only
  // /proc's links to open files stay in it, for the open to follow.
  const int noLink = isProcFolder(fs::path(*target).parent_path()) ? 0 : O_NOFOLLOW;
  const int fd = ::open(target->c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | noLink);
  if (fd < 0) problem = whyNotOpened(*target, errno);
  return fd;
}

std::string whyNotOpened(const std::string& path, int error) {
  struct stat st;
  if (error == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
    return "no program reads it";
  return std::strerror(error);
}

bool canCreateBeside(const std::string& path) {
  std::string problem;
  const std::optional<std::string> target = linkTarget(path, problem);
  if (!target) return false;
  std::string probe;
  const int fd = createUnique(ourPrefix(*target, "probe"), probe);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

void removeLeftovers(const std::string& path) {
  std::string problem;
  const std::optional<std::string> target = linkTarget(path, problem);
  if (!target) return;
  const std::string base = fs::path(*target).filename().string();
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(*target), error)) {
    const std::string name = entry.path().filename().string();
    pid_t pid = leftoverProcess(name, base + ".save-");
    if (pid == 0) pid = leftoverProcess(name, base + ".probe-");
    if (pid == 0 || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    if (processGone(pid)) ::unlink(entry.path().c_str());
  }
}

}  // namespace pc
