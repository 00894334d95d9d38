#pragma once
// The key-script language of headless runs: characters stand for themselves, line ends are
// ignored, <lt> is a literal '<', and named tokens in angle brackets stand for keys, mouse
// actions and snapshots.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::headless {

struct Token {
  enum class Kind { character, extended, ctrlBreak, mouseMove, mouseButton, snap } kind;
  int code = 0;        // character byte, scan code, or button (0 left, 1 right, 2 middle)
  int dx = 0, dy = 0;  // mouse motion in mickeys
  std::string name;    // snapshot name
};

// Parses a script; on failure returns nothing and sets error to "LINE:COL: reason".
std::optional<std::vector<Token>> parseKeyScript(std::string_view text, std::string& error);

}  // namespace qb::headless
