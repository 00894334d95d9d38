// How the console services wait: a program asking for input again with nothing drawn in between
// is idle and sleeps until input comes; a busy one only looks.
#include "pc/services.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pc/host.h"
#include "pc/machine.h"

namespace pc {
namespace {

// Records each wait it is asked for; a key arrives at the wait given by keyAtWait.
class WaitRecorder final : public Host {
 public:
  void present(const Machine&) override {}
  bool pollInput(Machine& machine, int timeoutMs) override {
    waits.push_back(timeoutMs);
    if (static_cast<int>(waits.size()) == keyAtWait) machine.keyboard.pushChar('k');
    return true;
  }
  void tone(int, int) override {}
  void sleepMs(int) override {}
  std::int64_t now() override { return 0; }

  std::vector<int> waits;
  int keyAtWait = 0;
};

class ConsoleWait : public ::testing::Test {
 protected:
  void SetUp() override { installMachine(std::make_unique<Machine>(host)); }
  void TearDown() override { installMachine(nullptr); }
  WaitRecorder host;
};

TEST_F(ConsoleWait, KbhitSleepsOnlyWhenAskedAgainWithNothingDrawn) {
  EXPECT_EQ(kbhit(), 0);  // the first look after drawing
  EXPECT_EQ(kbhit(), 0);  // nothing drawn since: idle
  textVideoWritten();
  EXPECT_EQ(kbhit(), 0);  // drawn meanwhile: busy again
  EXPECT_EQ(host.waits, (std::vector<int>{0, untilInput, 0}));
}

TEST_F(ConsoleWait, AKeyTakenMakesTheProgramBusyAgain) {
  // A key that starts work which draws nothing before its first look (a printer check) must
  // not find the program idle: that look would sleep until the next key.
  host.keyAtWait = 2;
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(kbhit(), 1);  // idle, and the key came
  EXPECT_EQ(getch(), 'k');
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(host.waits, (std::vector<int>{0, untilInput, 0}));
}

TEST_F(ConsoleWait, GetchSleepsUntilTheKeyComes) {
  host.keyAtWait = 1;
  EXPECT_EQ(getch(), 'k');
  EXPECT_EQ(host.waits, std::vector<int>{untilInput});
}

}  // namespace
}  // namespace pc
