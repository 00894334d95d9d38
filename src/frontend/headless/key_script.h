#pragma once
// The key-script language of headless runs: characters stand for themselves, line ends are
// ignored, <lt> is a literal '<', and named tokens in angle brackets stand for keys, mouse
// actions and snapshots. <MouseMove DX DY> is relative motion in mickeys, as a PC mouse gives;
// <MouseAt COL ROW> puts the pointer on a screen cell, as a terminal or a window reports it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::headless {

struct Token {
  enum class Kind { character, extended, ctrlBreak, mouseMove, mouseAt, mouseButton, snap } kind;
  int code = 0;        // character byte, scan code, or button (0 left, 1 right, 2 middle)
  int dx = 0, dy = 0;  // mouse motion in mickeys; for mouseAt the screen column and row
  std::string name;    // snapshot name
};

// The largest key script read: far beyond any hand-made script, small enough that an endless
// input (/dev/zero) is refused at once instead of filling the memory.
inline constexpr std::size_t maxKeyScriptBytes = 4 << 20;

// The text of the key script file at `path`. Only a readable regular file of at most
// maxKeyScriptBytes is taken; otherwise returns nothing and sets error to one line naming it
// ("key script DIR is not a regular file").
std::optional<std::string> readKeyScriptFile(const std::string& path, std::string& error);

// Parses a script; on failure returns nothing and sets error to "LINE:COL: reason".
std::optional<std::vector<Token>> parseKeyScript(std::string_view text, std::string& error);

}  // namespace qb::headless
