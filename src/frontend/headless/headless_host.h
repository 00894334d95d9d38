#pragma once
// The headless frontend: input from a key script, output as text and PNG snapshots. Delays
// take no real time; the end of the script is a hangup. Tests use it as their machine.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/headless/key_script.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace qb::headless {

class HeadlessHost : public pc::Host {
 public:
  // snapDir empty: snapshots are kept only in memory (snapshot()). clock: the time now() reports.
  HeadlessHost(std::vector<Token> script, std::string snapDir, std::int64_t clock);

  void present(const pc::Machine&) override {}
  bool pollInput(pc::Machine& machine, int timeoutMs) override;
  void tone(int, int) override {}
  void sleepMs(int ms) override { clock_ += ms / 1000; }
  std::int64_t now() override { return clock_; }

  struct Snapshot {
    std::string text, attrs;
  };
  // A snapshot taken in memory, by name; an empty one when there is none of that name.
  Snapshot snapshot(const std::string& name) const;

  // Tokens not yet taken.
  std::size_t remaining() const { return script_.size() - next_; }
  // The first snapshot error (a file that could not be written), empty when none.
  const std::string& snapError() const { return snapError_; }

 private:
  void snap(const pc::Machine& machine, const std::string& name);

  std::vector<Token> script_;
  std::size_t next_ = 0;
  std::string snapDir_;
  std::int64_t clock_;
  std::string snapError_;
  std::map<std::string, Snapshot> snapshots_;
};

// The screen as snapshots write it: 25 lines of 80 characters (CP437 shown as UTF-8), and
// 25 lines of 80 two-digit hex attributes; each line ends in '\n'.
std::string screenText(const pc::Machine& machine);
std::string screenAttrs(const pc::Machine& machine);

}  // namespace qb::headless
