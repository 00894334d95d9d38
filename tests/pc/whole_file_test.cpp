// Files written whole: the old file stays until the new one is complete, links stay links,
// devices and pipes are written as they stand, and only our own leftovers are ever removed.
#include "pc/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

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

// A write that cannot complete (a full disk) leaves the old file whole and no new file behind.
TEST_F(WholeFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  std::ofstream("kept.png") << "old picture";
  std::string error;
  {
    const qb::testing::FileSizeLimit full(4);
    EXPECT_FALSE(writeOutputFile("kept.png", "a picture longer than four bytes", error));
  }
  EXPECT_EQ(error, "cannot write kept.png: File too large");
  EXPECT_EQ(readFile("kept.png"), "old picture");
  EXPECT_FALSE(writeOutputFile("no/such/folder.png", "x", error));
  EXPECT_FALSE(writeOutputFile(".", "x", error));  // a folder is not written over
  EXPECT_EQ(folderNames(), (std::set<std::string>{"kept.png"}));
}

// A pipe is written as it stands and never replaced; without a reader it fails at once.
TEST_F(WholeFile, PipesAreWrittenDirectlyAndNeverWaitForAReader) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::string error;
  EXPECT_FALSE(writeOutputFile("pipe", "bytes", error));
  EXPECT_EQ(error, "cannot write pipe: no program reads it");
  EXPECT_EQ(whyNotOpened("pipe", ENXIO), "no program reads it");

  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(writeOutputFile("pipe", "bytes", error)) << error;
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  EXPECT_EQ(std::string(got, 5), "bytes");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo("pipe"));
  EXPECT_EQ(folderNames(), (std::set<std::string>{"pipe"}));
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
