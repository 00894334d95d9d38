#pragma once
// A host nobody looks at, for pictures drawn without a screen (the batch commands) and for
// tests: nothing is shown, no input ever arrives and nobody hangs up, so the program's
// keyboard polls return at once; delays take no time and the clock stands at 0.
#include "pc/host.h"

namespace pc {

class NullHost final : public Host {
 public:
  void present(const Machine&) override {}
  bool pollInput(Machine&, int) override { return true; }
  void tone(int, int) override {}
  void sleepMs(int) override {}
  std::int64_t now() override { return 0; }
};

}  // namespace pc
