#pragma once
// Files written whole, so that nobody ever finds one half-written. The new contents go to a new
// file beside the target, named "<target>.save-<pid>-XXXXXX", which is renamed over the target
// only once every byte is in; a failure or a kill leaves the old file as it was. A target that
// is a symbolic link is replaced at the link's final target, so the link stays a link.
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The file `path` names once the symbolic links on its way are followed (a dangling link gives
// the path it points at); `path` itself when there are none. A link is followed only where the
// kernel's rule for sticky world-writable folders such as /tmp would follow it: outside such a
// folder, or when the running user or the folder's owner owns the link. So a link that another
// user planted there never aims our output at the running user's own files. A link of /proc
// to an open pipe or socket (as /dev/stdout may be) names no path and stays in the result, for
// opening to follow. Nothing, with `problem` saying why, for such a link or a loop of links.
std::optional<std::string> linkTarget(const std::string& path, std::string& problem);

enum class Durability {
  cached,  // the rename may reach the disk some time later
  synced,  // file and folder are on the disk before the call returns: a power cut cannot
           // bring the old contents back
};

// A file being written whole, for contents that come a piece at a time: the new file is made
// beside `target` (a path whose links the caller has already followed, or chosen not to) and
// takes its place only on commit(); otherwise it is removed, at the latest when the object goes,
// and the old file stays as it was.
class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  ~WholeFile() { discard(); }

  // Makes the new file, with the old file's permissions, first removing what killed runs left
  // there (see removeLeftovers). False, with errno set, when it cannot be made.
  bool begin(const std::string& target);
  // The new file to write, while one is open; else -1.
  int fd() const { return fd_; }
  // Puts the complete new file in the target's place. False, with errno set, when it cannot;
  // the new file is then removed.
  bool commit(Durability durability);
  void discard();

 private:
  std::string target_, temporary_;
  int fd_ = -1;
};

// Keeps the regular file `target` (a path whose links are followed, or chosen not to be) as a
// copy called `copy`, with its permissions, unless something already has that name: that is
// left as it is, even a link. The copy appears whole or not at all, and is on the disk when the
// call returns. False, with errno set (EEXIST when the name is taken), when it is not made.
bool keepCopy(const std::string& target, const std::string& copy);

// Replaces the file at `path` by one holding `bytes`, with the old file's permissions (a new
// file gets those of any new file). Returns false and sets `error` ("cannot write PATH: ...")
// when it cannot, or when something else than a file (a folder, a device, a pipe) has the
// name; the old file is then untouched and no new file is left behind.
bool replaceFile(const std::string& path, std::string_view bytes, Durability durability,
                 std::string& error);

// An output file the user named: an existing device or pipe is written as it stands (a pipe
// that nobody reads fails at once instead of waiting, one that stops reading fails as a printer
// output does) and never removed; anything else is replaced as replaceFile does.
bool writeOutputFile(const std::string& path, std::string_view bytes, Durability durability,
                     std::string& error);

// Opens `path` for writing as it stands, its links followed as linkTarget follows them: never
// created nor made the controlling terminal, and without waiting for a pipe's reader, a serial
// carrier or a parallel printer. Writes do not block either: they wait in writeWithin
// (bounded_write.h). -1 with `problem` (see whyNotOpened) when it does not open.
int openWithoutWaiting(const std::string& path, std::string& problem);

// Why `path` did not open for writing with `error` (errno), in a few words: "no program reads
// it" for a pipe without a reader, else the system's text.
std::string whyNotOpened(const std::string& path, int error);

// Whether a new file can be made beside path's target: a probe file, named
// "<target>.probe-<pid>-XXXXXX", is created and removed again. False too when linkTarget refuses
// the path.
bool canCreateBeside(const std::string& path);

// Removes the new files and probes that a process killed mid-way left beside path's target.
// Only files named as above whose process is gone are removed: never another program's file,
// nor one that a run still going in the same folder is writing.
void removeLeftovers(const std::string& path);

}  // namespace pc
