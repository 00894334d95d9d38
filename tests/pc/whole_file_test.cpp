// Files written whole: the old file stays until the new one is complete, links stay links,
// devices and pipes are written as they stand, and only our own leftovers are ever removed.
#include "pc/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>

#include "pc/printer_port.h"
#include "scratch_directory.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using WholeFile = qb::testing::ScratchDirectory;

std::set<std::string> folderNames() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

TEST_F(WholeFile, ReplacesTheFileKeepingItsPermissionsAndLinks) {
  std::string error;
  ASSERT_TRUE(replaceFile("new.txt", "first", Durability::synced, error)) << error;
  EXPECT_EQ(readFile("new.txt"), "first");

  ::chmod("new.txt", 0604);
  ASSERT_TRUE(replaceFile("new.txt", "second", Durability::cached, error)) << error;
  EXPECT_EQ(readFile("new.txt"), "second");
  struct stat st;
  ASSERT_EQ(::stat("new.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);

  // A link is replaced at its final target, through a chain and when it dangles.
  fs::create_directory("real");
  std::ofstream("real/profile") << "old";
  fs::create_symlink("real/profile", "hop");
  fs::create_symlink("hop", "link");
  fs::create_symlink("real/missing", "dangling");
  ASSERT_TRUE(replaceFile("link", "via link", Durability::synced, error)) << error;
  ASSERT_TRUE(replaceFile("dangling", "made", Durability::synced, error)) << error;
  EXPECT_TRUE(fs::is_symlink("link"));
  EXPECT_TRUE(fs::is_symlink("dangling"));
  EXPECT_EQ(readFile("real/profile"), "via link");
  EXPECT_EQ(readFile("real/missing"), "made");
  EXPECT_EQ(folderNames(), (std::set<std::string>{"dangling", "hop", "link", "new.txt", "real"}));
}

// A loop of links is refused, never replaced by a file.
TEST_F(WholeFile, ALoopOfLinksIsRefused) {
  fs::create_symlink("loop", "loop");
  fs::create_symlink("b", "a");
  fs::create_symlink("a", "b");
  std::string error;
  for (const char* path : {"loop", "a", "./b"}) {
    EXPECT_FALSE(replaceFile(path, "x", Durability::cached, error)) << path;
    EXPECT_EQ(error, std::string("cannot write ") + path + ": Too many levels of symbolic links");
    EXPECT_FALSE(writeOutputFile(path, "x", Durability::cached, error)) << path;
  }
  EXPECT_TRUE(fs::is_symlink("loop"));
  EXPECT_EQ(folderNames(), (std::set<std::string>{"a", "b", "loop"}));
}

// In a sticky world-writable folder such as /tmp a link is followed only as the kernel's rule
// for such folders follows it: when the user running, or the folder's owner, owns it. Another
// user's link there never aims a write at the running user's files, wherever on the way it is.
TEST_F(WholeFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give links other owners";
  constexpr uid_t intruder = 4242, folderOwner = 4343;
  std::ofstream("notes.txt") << "mine";
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  ASSERT_EQ(::chown("shared", folderOwner, folderOwner), 0);
  const auto plant = [](const char* target, const std::string& link, uid_t owner) {
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
  };
  plant("../notes.txt", "shared/theirs", intruder);
  plant("../notes.txt", "shared/ours", 0);
  plant("../notes.txt", "shared/owners", folderOwner);
  plant("..", "shared/up", intruder);
  plant("theirs", "shared/chain", 0);  // ours, but it leads through theirs
  fs::create_directory("open");        // world-writable but not sticky: any link is followed
  ASSERT_EQ(::chmod("open", 0777), 0);
  plant("../notes.txt", "open/theirs", intruder);

  const std::string refused = "not following another user's link in a shared folder";
  const struct {
    const char* path;
    const char* target;  // nullptr: refused
  } cases[] = {
      {"shared/theirs", nullptr},
      {"shared/up/notes.txt", nullptr},
      {"shared/chain", nullptr},
      {"shared/ours", "shared/../notes.txt"},
      {"shared/owners", "shared/../notes.txt"},
      {"open/theirs", "open/../notes.txt"},
      {"shared/new.txt", "shared/new.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string problem;
    const std::optional<std::string> target = linkTarget(c.path, problem);
    ASSERT_EQ(target.has_value(), c.target != nullptr);
    if (c.target) {
      EXPECT_EQ(fs::path(*target).lexically_normal(), fs::path(c.target).lexically_normal());
    } else {
      EXPECT_EQ(problem, refused);
      std::string error;
      EXPECT_FALSE(replaceFile(c.path, "profile", Durability::synced, error));
      EXPECT_EQ(error, "cannot write " + std::string(c.path) + ": " + refused);
      EXPECT_FALSE(writeOutputFile(c.path, "picture", Durability::cached, error));
      EXPECT_FALSE(canCreateBeside(c.path));
      EXPECT_EQ(openWithoutWaiting(c.path, problem), -1);
      EXPECT_EQ(problem, refused);
    }
  }
  EXPECT_EQ(readFile("notes.txt"), "mine");
  EXPECT_TRUE(fs::is_symlink("shared/theirs"));
  std::string error;
  ASSERT_TRUE(replaceFile("shared/ours", "through our own link", Durability::cached, error));
  EXPECT_EQ(readFile("notes.txt"), "through our own link");
}

// The check and the write see the same file: another user who keeps swapping a pipe of theirs
// in a shared folder for a link to our file, and taking it away, as we write there, never gets
// our file written, nor our new file made with the permissions of the file the link names.
TEST_F(WholeFile, AnotherUsersPipeSwappedForALinkIsNeverWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to swap files as another user";
  std::ofstream("notes.txt") << "mine";
  constexpr mode_t notesMode = 0606;  // none that a new file of ours gets
  ASSERT_EQ(::chmod("notes.txt", notesMode), 0);
  ASSERT_EQ(::chmod(".", 0755), 0);  // the other user reaches the shared folder
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  const std::string notes = fs::absolute("notes.txt");
  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    if (::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(1);
    for (;;) {
      ::mkfifo("shared/.pipe", 0666);
      ::rename("shared/.pipe", "shared/out");
      ::symlink(notes.c_str(), "shared/.link");
      ::rename("shared/.link", "shared/out");
      ::unlink("shared/out");
    }
  }
  // Stops at the first fault; else once both outputs met the pipe often enough for the swap to
  // fall between the check and the opening many times over.
  int tries = 0;
  mode_t madeWith = 0;
  for (int metThePipe = 0; metThePipe < 2'000 && tries < 20'000; ++tries) {
    std::string error;
    writeOutputFile("shared/out", "picture", Durability::cached, error);
    metThePipe += error.ends_with("no program reads it") || error.ends_with("symbolic links");
    PrinterOutput output(PrinterOutput::UserPath{"shared/out"}, 0);
    if (output.isOpen()) output.write(std::span(reinterpret_cast<const std::uint8_t*>("job"), 3));
    if (fs::file_size("notes.txt") != 4) break;
    // A file of ours put in the link's place is the swapper's to replace no more: take it away.
    struct stat st;
    if (::lstat("shared/out", &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == 0) {
      if ((madeWith = st.st_mode & 07777) == notesMode) break;
      fs::remove("shared/out");
    }
  }
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  EXPECT_EQ(readFile("notes.txt"), "mine") << "after " << tries << " writes";
  EXPECT_NE(madeWith, notesMode) << "after " << tries << " writes";
}

// A write that cannot complete (a full disk) leaves the old file whole and no new file behind.
TEST_F(WholeFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  std::ofstream("kept.png") << "old picture";
  std::string error;
  {
    const qb::testing::FileSizeLimit full(4);
    EXPECT_FALSE(
        writeOutputFile("kept.png", "a picture longer than four bytes", Durability::cached, error));
  }
  EXPECT_EQ(error, "cannot write kept.png: File too large");
  EXPECT_EQ(readFile("kept.png"), "old picture");
  EXPECT_FALSE(writeOutputFile("no/such/folder.png", "x", Durability::cached, error));
  EXPECT_FALSE(
      writeOutputFile(".", "x", Durability::cached, error));  // a folder is not written over
  EXPECT_EQ(folderNames(), (std::set<std::string>{"kept.png"}));
}

// A pipe is written as it stands and never replaced; without a reader it fails at once.
TEST_F(WholeFile, PipesAreWrittenDirectlyAndNeverWaitForAReader) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::string error;
  EXPECT_FALSE(writeOutputFile("pipe", "bytes", Durability::cached, error));
  EXPECT_EQ(error, "cannot write pipe: no program reads it");
  EXPECT_EQ(whyNotOpened("pipe", ENXIO), "no program reads it");

  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(writeOutputFile("pipe", "bytes", Durability::cached, error)) << error;
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  EXPECT_EQ(std::string(got, 5), "bytes");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo("pipe"));
  EXPECT_EQ(folderNames(), (std::set<std::string>{"pipe"}));
}

// An open pipe named through /proc, as /dev/stdout or a shell's >(...) name one, is written as it
// stands, although its link there names no path.
TEST_F(WholeFile, APipeNamedThroughProcIsWritten) {
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_NONBLOCK), 0);
  const std::string fd = std::to_string(pipe[1]);
  for (const std::string& path : {"/dev/fd/" + fd, "/proc/self/fd/" + fd}) {
    std::string error;
    EXPECT_TRUE(writeOutputFile(path, "bytes", Durability::cached, error)) << path << error;
    PrinterOutput output(PrinterOutput::UserPath{path}, 0);
    EXPECT_EQ(output.write(std::span(reinterpret_cast<const std::uint8_t*>("job"), 3)), 3u)
        << path << output.problem();
    EXPECT_TRUE(output.finish(true)) << path << output.problem();
    char got[16] = {};
    EXPECT_EQ(std::string(got, ::read(pipe[0], got, sizeof got)), "bytesjob") << path;
  }
  ::close(pipe[0]);
  ::close(pipe[1]);
  EXPECT_TRUE(folderNames().empty());
}

// Leftovers of a process that is gone are removed; a live run's, and every other file, stay.
TEST_F(WholeFile, OnlyOurLeftoversOfEndedRunsAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string gone = std::to_string(child), live = std::to_string(::getppid());
  const std::set<std::string> kept = {
      "userpro.fil",
      "userpro.fil.save-" + live + "-Ab3dEf",  // a run still going
      "userpro.fil.save-" + gone + "-Ab3dE",   // not a name we make
      "userpro.fil.save-" + gone + "-Ab3dEf.x",
      "userpro.fil.save--Ab3dEf",
      "userpro.fil.save-0" + gone + "-Ab3dEf",  // not an id as a process writes it
      "userpro.fil.save-" + gone + "-Ab3d_f",
      "userpro.fil.bak",
      "userpro.fil.XXXXXX",
      "other.fil.save-" + gone + "-Ab3dEf",
  };
  for (const std::string& name : kept) std::ofstream(name) << "x";
  for (const char* kind : {".save-", ".probe-"})
    std::ofstream("userpro.fil" + std::string(kind) + gone + "-Ab3dEf") << "x";
  fs::create_directory("userpro.fil.save-" + gone + "-folder");

  removeLeftovers("userpro.fil");
  std::set<std::string> want = kept;
  want.insert("userpro.fil.save-" + gone + "-folder");
  EXPECT_EQ(folderNames(), want);

  EXPECT_TRUE(canCreateBeside("userpro.fil"));
  EXPECT_EQ(folderNames(), want);  // the probe is gone again
}

}  // namespace
}  // namespace pc
