#pragma once
// A headless machine per test, driven by a key script, with the speaker's tones counted and
// <Snap NAME> screens kept for the test to read. The toolkit's state (windows, menus, colours,
// mouse record, calendar hook) lives in the machine, so each fresh machine starts it afresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "frontend/headless/headless_host.h"
#include "pc/machine.h"

namespace qb::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // A fresh machine whose keyboard and mouse follow `script` (design.md "Key scripts").
  void keys(std::string_view script, pc::MachineConfig config = {});
  // Speaker tones sounded since keys().
  int beeps() const;
  // Key-script tokens not yet taken.
  std::size_t keysLeft() const;
  // The text of the screen taken by <Snap NAME>, 25 lines.
  std::string snapText(const std::string& name) const;

  // Rows top..bottom, columns left..right of the screen, CP437 shown as UTF-8, rows joined
  // by '\n'; attrs() the same cells as two-digit hex attributes separated by spaces.
  static std::string cells(int top, int left, int bottom, int right);
  static std::string attrs(int top, int left, int bottom, int right);
  static int attrAt(int row, int col);
};

}  // namespace qb::testing
