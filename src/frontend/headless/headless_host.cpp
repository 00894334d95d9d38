#include "frontend/headless/headless_host.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "pc/cp437.h"
#include "pc/display.h"
#include "pc/graphics/png_file.h"
#include "pc/mouse.h"
#include "pc/stop_signals.h"
#include "pc/whole_file.h"

namespace qb::headless {

HeadlessHost::HeadlessHost(std::vector<Token> script, std::string snapDir, std::int64_t clock)
    : script_(std::move(script)), snapDir_(std::move(snapDir)), clock_(clock) {}

bool HeadlessHost::pollInput(pc::Machine& machine, int timeoutMs) {
  // One token each time the program waits for input, so that a snapshot shows what the user
  // would see while the program waits. A busy program's look (timeout 0) takes only a
  // Ctrl-Break, which is how a script interrupts a computation. A stop signal (stop_signals.h)
  // ends the run as the script's end does.
  if (pc::stopSignal() != 0) return false;
  if (next_ >= script_.size()) return timeoutMs == 0;
  if (timeoutMs == 0 && script_[next_].kind != Token::Kind::ctrlBreak) return true;
  const Token& t = script_[next_++];
  switch (t.kind) {
    case Token::Kind::character:
      machine.keyboard.pushChar(static_cast<std::uint8_t>(t.code));
      break;
    case Token::Kind::extended:
      machine.keyboard.pushExtended(static_cast<std::uint8_t>(t.code));
      break;
    case Token::Kind::ctrlBreak:
      machine.keyboard.raiseCtrlBreak();
      break;
    case Token::Kind::mouseMove:
      machine.mouse.addMotionMickeys(t.dx, t.dy);
      break;
    case Token::Kind::mouseAt:
      machine.mouse.pointAt(t.dx * pc::mousePixelsPerCell, t.dy * pc::mousePixelsPerCell);
      break;
    case Token::Kind::mouseButton: {
      auto button = static_cast<pc::MouseButton>(t.code);
      machine.mouse.press(button);
      machine.mouse.release(button);
      break;
    }
    case Token::Kind::snap:
      snap(machine, t.name);
      break;
  }
  return true;
}

HeadlessHost::Snapshot HeadlessHost::snapshot(const std::string& name) const {
  auto it = snapshots_.find(name);
  return it == snapshots_.end() ? Snapshot{} : it->second;
}

void HeadlessHost::snap(const pc::Machine& machine, const std::string& name) {
  if (snapDir_.empty()) {
    snapshots_[name] = {screenText(machine), screenAttrs(machine)};
    return;
  }
  std::string base = snapDir_ + "/" + name;
  // As any output the user names: a pipe nobody reads fails at once instead of waiting.
  auto write = [&](const std::string& path, const std::string& content) {
    std::string error;
    if (!pc::writeOutputFile(path, content, pc::Durability::cached, error) && snapError_.empty())
      snapError_ = error;
  };
  write(base + ".txt", screenText(machine));
  write(base + ".attr", screenAttrs(machine));
  if (!pc::isTextMode(machine.display.mode())) {
    std::string error;
    if (!pc::writeFramebufferPng(machine.display.framebuffer(), machine.display.mode(),
                                 base + ".png", pc::Durability::cached, error) &&
        snapError_.empty())
      snapError_ = error;
  }
}

std::string screenText(const pc::Machine& machine) {
  const auto& mem = machine.display.textMemory();
  std::string out;
  out.reserve(pc::textRows * (pc::textCols + 1));
  for (int row = 0; row < pc::textRows; ++row) {
    for (int col = 0; col < pc::textCols; ++col) out += pc::cp437ToUtf8(mem[row * 160 + col * 2]);
    out += '\n';
  }
  return out;
}

std::string screenAttrs(const pc::Machine& machine) {
  const auto& mem = machine.display.textMemory();
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(pc::textRows * (pc::textCols * 2 + 1));
  for (int row = 0; row < pc::textRows; ++row) {
    for (int col = 0; col < pc::textCols; ++col) {
      std::uint8_t a = mem[row * 160 + col * 2 + 1];
      out += hex[a >> 4];
      out += hex[a & 15];
    }
    out += '\n';
  }
  return out;
}

}  // namespace qb::headless
