#include "frontend/headless/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>

#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/utf8.h"

namespace qb::headless {

namespace {

using Kind = Token::Kind;

Token key(Kind kind, int code = 0) {
  Token t{kind, code, 0, 0, {}};
  return t;
}

const std::map<std::string_view, Token>& namedKeys() {
  static const std::map<std::string_view, Token> keys = [] {
    std::map<std::string_view, Token> m = {
        {"Enter", key(Kind::character, 13)},
        {"Esc", key(Kind::character, 27)},
        {"Tab", key(Kind::character, 9)},
        {"Bksp", key(Kind::character, 8)},
        {"lt", key(Kind::character, '<')},
        {"Up", key(Kind::extended, pc::scan::up)},
        {"Down", key(Kind::extended, pc::scan::down)},
        {"Left", key(Kind::extended, pc::scan::left)},
        {"Right", key(Kind::extended, pc::scan::right)},
        {"Home", key(Kind::extended, pc::scan::home)},
        {"End", key(Kind::extended, pc::scan::end)},
        {"PgUp", key(Kind::extended, pc::scan::pgUp)},
        {"PgDn", key(Kind::extended, pc::scan::pgDn)},
        {"Ins", key(Kind::extended, pc::scan::ins)},
        {"Del", key(Kind::extended, pc::scan::del)},
        {"Ctrl-Left", key(Kind::extended, pc::scan::ctrlLeft)},
        {"Ctrl-Right", key(Kind::extended, pc::scan::ctrlRight)},
        {"Ctrl-Break", key(Kind::ctrlBreak)},
        {"MouseLeft", key(Kind::mouseButton, 0)},
        {"MouseRight", key(Kind::mouseButton, 1)},
        {"MouseMiddle", key(Kind::mouseButton, 2)},
    };
    static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    for (int i = 0; i < 10; ++i) m[fkeys[i]] = key(Kind::extended, pc::scan::f1 + i);
    static std::string alts[26];
    for (int i = 0; i < 26; ++i) {
      alts[i] = std::string("Alt-") + static_cast<char>('A' + i);
      m[alts[i]] = key(Kind::extended, pc::scan::altLetter(static_cast<char>('A' + i)));
    }
    return m;
  }();
  return keys;
}

bool parseInt(std::string_view word, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

std::vector<std::string_view> words(std::string_view body) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && body[i] == ' ') ++i;
    std::size_t start = i;
    while (i < body.size() && body[i] != ' ') ++i;
    if (i > start) out.push_back(body.substr(start, i - start));
  }
  return out;
}

bool validSnapName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

// Appends what fd holds to `bytes`, stopping once it holds more than `limit`; false on a read
// error.
bool readUpTo(int fd, std::size_t limit, std::string& bytes) {
  char chunk[1 << 16];
  while (bytes.size() <= limit) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

// The token a bracketed name stands for, or nothing with `why` set.
std::optional<Token> namedToken(std::string_view body, std::string& why) {
  auto w = words(body);
  if (w.empty()) {
    why = "empty <>";
    return std::nullopt;
  }
  if (auto it = namedKeys().find(body); it != namedKeys().end()) return it->second;
  if (w[0] == "MouseMove") {
    Token t = key(Kind::mouseMove);
    if (w.size() == 3 && parseInt(w[1], t.dx) && parseInt(w[2], t.dy) && t.dx >= -32768 &&
        t.dx <= 32767 && t.dy >= -32768 && t.dy <= 32767)
      return t;
    why = "expected <MouseMove DX DY> with two integers";
  } else if (w[0] == "MouseAt") {
    Token t = key(Kind::mouseAt);
    if (w.size() == 3 && parseInt(w[1], t.dx) && parseInt(w[2], t.dy) && t.dx >= 0 && t.dx < 80 &&
        t.dy >= 0 && t.dy < 25)
      return t;
    why = "expected <MouseAt COL ROW> with a column 0-79 and a row 0-24";
  } else if (w[0] == "Snap") {
    if (w.size() == 2 && validSnapName(w[1])) {
      Token t = key(Kind::snap);
      t.name = std::string(w[1]);
      return t;
    }
    why = "expected <Snap NAME>, NAME of letters, digits, '_', '-' and '.'";
  } else {
    why = "unknown key <" + std::string(body) + ">";
  }
  return std::nullopt;
}

}  // namespace

// One pass over the text: each byte is looked at a bounded number of times, so a script of one
// long line costs what the same script with line breaks does.
std::optional<std::vector<Token>> parseKeyScript(std::string_view text, std::string& error) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t lineStart = 0;
  auto fail = [&](std::size_t at, const std::string& why) {
    error = std::to_string(line) + ":" + std::to_string(at - lineStart + 1) + ": " + why;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < text.size();) {
    char ch = text[i];
    if (ch == '\n') {
      ++line;
      lineStart = ++i;
      continue;
    }
    if (ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '<') {
      // A name ends at the first '>' and never crosses a line end.
      std::size_t close = text.find_first_of(">\n", i + 1);
      if (close == std::string_view::npos || text[close] != '>')
        return fail(i, "unterminated '<'; write <lt> for a literal '<'");
      std::string why;
      std::optional<Token> token = namedToken(text.substr(i + 1, close - i - 1), why);
      if (!token) return fail(i, why);
      tokens.push_back(std::move(*token));
      i = close + 1;
      continue;
    }
    pc::Utf8Char c = pc::decodeUtf8(text.substr(i));
    if (!c.valid) return fail(i, "not UTF-8 text");
    int byte = c.code < 0x80 ? static_cast<int>(c.code) : pc::unicodeToCp437(c.code);
    if (byte < 0) return fail(i, "character not in code page 437");
    tokens.push_back(key(Kind::character, byte));
    i += c.length;
  }
  return tokens;
}

std::optional<std::string> readKeyScriptFile(const std::string& path, std::string& error) {
  const std::string named = "key script " + path;
  const std::string tooLarge =
      named + " is larger than " + std::to_string(maxKeyScriptBytes >> 20) + " MB";
  // Opened without waiting for a pipe's writer: a pipe is refused below like any other non-file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + named + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::optional<std::string> text;
  struct stat st;
  std::string bytes;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = named + " is not a regular file";
  } else if (static_cast<std::size_t>(st.st_size) > maxKeyScriptBytes) {
    error = tooLarge;
  } else if (!readUpTo(fd, maxKeyScriptBytes + 1, bytes)) {  // one more: it may have grown
    error = "cannot read " + named + ": " + std::strerror(errno);
  } else if (bytes.size() > maxKeyScriptBytes) {
    error = tooLarge;
  } else {
    text = std::move(bytes);
  }
  ::close(fd);
  return text;
}

}  // namespace qb::headless
