#include "shell/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/headless/headless_host.h"
#include "headless_machine.h"
#include "pc/dos_time.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "state/app_state.h"

namespace qb {
namespace {

// Each run works in a directory of its own, where the profile is written.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app() = AppState{};
    dir_ = std::filesystem::temp_directory_path() / ("qb-program-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, old_;
};

TEST_F(ProgramTest, EndsWithTheScreenAndCursorAsTheyWere) {
  const char* endings[] = {"<Esc>",        "H", "<Up><Up><Up><Enter>", "<MouseRight>",
                           "<Ctrl-Break>", "G"};
  for (const char* keys : endings) {
    testing::installHeadlessMachine(keys, {}, 763750800);
    std::uint8_t* mem = pc::textVideoMemory();
    for (int i = 0; i < 4000; ++i) mem[i] = static_cast<std::uint8_t>(i * 7 + i / 160);
    std::array<std::uint8_t, 4000> before;
    std::copy(mem, mem + 4000, before.begin());
    pc::biosSetCursor(17, 33);
    pc::biosSetCursorShape(0x20, 0);

    ProgramResult result = runProgram(editions().front(), 1994);

    EXPECT_EQ(result.status, 0) << keys;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), mem)) << keys;
    int row, col, start, end;
    pc::biosGetCursor(row, col);
    pc::biosGetCursorShape(start, end);
    EXPECT_EQ(row, 17) << keys;
    EXPECT_EQ(col, 33) << keys;
    EXPECT_EQ(start, 6) << keys;
    EXPECT_EQ(end, 7) << keys;
    EXPECT_TRUE(std::filesystem::exists("userpro.fil")) << keys;
    std::filesystem::remove("userpro.fil");
  }
}

TEST_F(ProgramTest, AnEarlierProfileStaysWholeUntilTheEnd) {
  // The profile is read at start-up and must still be there, unchanged, while the program runs
  // (a kill in the middle of a run loses nothing).
  std::ofstream("userpro.fil") << "0 0 3  12 COM2        LAT    LON  TimeZone \n"
                                  "........NAME........ ##,## ###,## ##\n";
  std::string before;
  {
    std::ifstream in("userpro.fil");
    before.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto& host = testing::installHeadlessMachine("G<Snap midway><Esc><Esc>", {}, 763750800);
  // Watch the file at the moment the program waits for its first key.
  struct Watch : pc::Host {
    explicit Watch(pc::Host& inner) : inner(inner) {}
    void present(const pc::Machine& m) override { inner.present(m); }
    bool pollInput(pc::Machine& m, int timeoutMs) override {
      if (timeoutMs != 0 && seen.empty()) {
        std::ifstream in("userpro.fil");
        seen.assign(std::istreambuf_iterator<char>(in), {});
      }
      return inner.pollInput(m, timeoutMs);
    }
    void tone(int f, int d) override { inner.tone(f, d); }
    void sleepMs(int ms) override { inner.sleepMs(ms); }
    std::int64_t now() override { return inner.now(); }
    pc::Host& inner;
    std::string seen;
  };
  Watch watch(host);
  pc::installMachine(std::make_unique<pc::Machine>(watch));
  ProgramResult result = runProgram(editions().front(), 1994);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(watch.seen, before);
  EXPECT_EQ(app().printerModel, 12);
  EXPECT_EQ(app().outputPort, "COM2");
}

// A run cleans up what a killed run left (its new profile and its probe, recognisably ours) and
// nothing else, and replaces a linked profile at the link's target, the link staying a link.
TEST_F(ProgramTest, StartUpRemovesOurLeftoversAndALinkedProfileStaysLinked) {
  const pid_t killed = ::fork();
  if (killed == 0) ::_exit(0);
  ASSERT_GT(killed, 0);
  ::waitpid(killed, nullptr, 0);
  const std::string pid = std::to_string(killed);
  const std::string leftovers[] = {"kept/userpro.fil.save-" + pid + "-q8Xw2Z",
                                   "kept/userpro.fil.probe-" + pid + "-Ab3dEf"};
  const std::string others[] = {"kept/userpro.fil.bak", "kept/userpro.fil.Ab3dEf",
                                "kept/notes.save-" + pid + "-q8Xw2Z"};
  std::filesystem::create_directory("kept");
  std::ofstream("kept/userpro.fil") << "0 0 3  12 COM2        LAT    LON  TimeZone \n";
  std::filesystem::create_symlink("kept/userpro.fil", "userpro.fil");
  for (const auto& name : leftovers) std::ofstream(name) << "half a profile";
  for (const auto& name : others) std::ofstream(name) << "someone's";

  testing::installHeadlessMachine("H", {}, 763750800);
  EXPECT_EQ(runProgram(editions().front(), 1994).status, 0);
  for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::is_symlink("userpro.fil"));
  std::ifstream saved("kept/userpro.fil");
  std::string first;
  std::getline(saved, first);
  EXPECT_EQ(first.substr(0, 16), "A A A  12 COM2  ");
}

}  // namespace
}  // namespace qb
