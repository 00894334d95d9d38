#include "screen_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "pc/cp437.h"
#include "pc/services.h"
#include "screen/menus.h"
#include "screen/mouse_setup.h"
#include "screen/number_entry.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace qb::testing {

namespace {

class RecordingHost : public headless::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void tone(int, int) override { ++tones; }
  int tones = 0;
};

std::unique_ptr<RecordingHost> host;

std::string snapDir() { return ::testing::TempDir(); }

}  // namespace

void ScreenTest::SetUp() { keys(""); }

void ScreenTest::keys(std::string_view script, pc::MachineConfig config) {
  std::string error;
  auto tokens = headless::parseKeyScript(script, error);
  ASSERT_TRUE(tokens) << error;
  pc::installMachine(nullptr);
  host = std::make_unique<RecordingHost>(std::move(*tokens), snapDir(), 0);
  pc::installMachine(std::make_unique<pc::Machine>(*host, config));
}

int ScreenTest::beeps() const { return host->tones; }

std::size_t ScreenTest::keysLeft() const { return host->remaining(); }

std::string ScreenTest::snapText(const std::string& name) const {
  std::ifstream in(snapDir() + "/" + name + ".txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ScreenTest::cells(int top, int left, int bottom, int right) {
  const std::uint8_t* mem = pc::textVideoMemory();
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    if (row != top) out += '\n';
    for (int col = left; col <= right; ++col) out += pc::cp437ToUtf8(mem[row * 160 + col * 2]);
  }
  return out;
}

std::string ScreenTest::attrs(int top, int left, int bottom, int right) {
  std::string out;
  char hex[4];
  for (int row = top; row <= bottom; ++row) {
    if (row != top) out += '\n';
    for (int col = left; col <= right; ++col) {
      std::snprintf(hex, sizeof hex, col == left ? "%02x" : " %02x", attrAt(row, col));
      out += hex;
    }
  }
  return out;
}

int ScreenTest::attrAt(int row, int col) { return pc::textVideoMemory()[row * 160 + col * 2 + 1]; }

}  // namespace qb::testing
