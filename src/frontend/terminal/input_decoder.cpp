#include "frontend/terminal/private/input_decoder.h"

#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/utf8.h"

namespace qb::terminal {

namespace {

using Kind = InputEvent::Kind;
using MouseAction = InputEvent::MouseAction;

constexpr char esc = '\x1b';
constexpr std::size_t maxSequence = 64;  // a control sequence longer than this is garbage
constexpr std::size_t maxString = 4096;  // a terminal's reply string longer than this, too

InputEvent character(int code) { return {Kind::character, code}; }
InputEvent extended(int scanCode) { return {Kind::extended, scanCode}; }

InputEvent mouse(MouseAction action, pc::MouseButton button, int col, int row) {
  InputEvent e{Kind::mouse};
  e.action = action;
  e.button = button;
  e.col = col;
  e.row = row;
  return e;
}

// The key of "CSI n ~" (VT220 editing and function keys), or 0.
// clang-format off
int tildeKey(int n) {
  // F1..F5 are 11..15 and F6..F10 are 17..21: 16 is skipped.
  if (n >= 11 && n <= 15) return pc::scan::f1 + (n - 11);
  if (n >= 17 && n <= 21) return pc::scan::f1 + 5 + (n - 17);
  switch (n) {
    case 1: case 7: return pc::scan::home;
    case 2: return pc::scan::ins;
    case 3: return pc::scan::del;
    case 4: case 8: return pc::scan::end;
    case 5: return pc::scan::pgUp;
    case 6: return pc::scan::pgDn;
    default: return 0;
  }
}
// clang-format on

// The key of a cursor or function key by its final letter (CSI or SS3 form), or 0.
// clang-format off
int letterKey(char final, bool ctrl) {
  switch (final) {
    case 'A': return pc::scan::up;
    case 'B': return pc::scan::down;
    case 'C': return ctrl ? pc::scan::ctrlRight : pc::scan::right;
    case 'D': return ctrl ? pc::scan::ctrlLeft : pc::scan::left;
    case 'H': return pc::scan::home;
    case 'F': return pc::scan::end;
    case 'P': case 'Q': case 'R': case 'S': return pc::scan::f1 + (final - 'P');
    // rxvt sends Ctrl + arrows as SS3 with a lower-case letter.
    case 'a': case 'b': case 'c': case 'd':
      return letterKey(static_cast<char>(final - 'a' + 'A'), true);
    default: return 0;
  }
}
// clang-format on

std::vector<int> numbers(std::string_view params) {
  std::vector<int> result(1, 0);
  for (char c : params) {
    if (c == ';') {
      result.push_back(0);
    } else if (c >= '0' && c <= '9' && result.back() < 100000) {
      result.back() = result.back() * 10 + (c - '0');
    }
  }
  return result;
}

pc::MouseButton buttonOf(int code) {
  switch (code & 3) {
    case 1:
      return pc::MouseButton::middle;
    case 2:
      return pc::MouseButton::right;
    default:
      return pc::MouseButton::left;
  }
}

// "CSI < b ; x ; y M" (press or motion) or "... m" (release), 1-based cells.
void sgrMouse(std::string_view params, char final, std::vector<InputEvent>& out) {
  std::vector<int> n = numbers(params.substr(1));
  if (n.size() != 3) return;
  int code = n[0];
  if (code & 64) return;  // the wheel
  int col = n[1] - 1, row = n[2] - 1;
  if (final == 'm') {
    out.push_back(mouse(MouseAction::release, buttonOf(code), col, row));
  } else if ((code & 32) || (code & 3) == 3) {
    out.push_back(mouse(MouseAction::move, buttonOf(code), col, row));
  } else {
    out.push_back(mouse(MouseAction::press, buttonOf(code), col, row));
  }
}

void csiSequence(std::string_view params, char final, std::vector<InputEvent>& out) {
  char lead = params.empty() ? 0 : params[0];
  if (lead == '<') {
    if (final == 'M' || final == 'm') sgrMouse(params, final, out);
    return;
  }
  if (lead == '?' || lead == '>' || lead == '=') return;  // replies to our queries
  std::vector<int> n = numbers(params);
  int key = 0;
  if (final == '~') {
    key = tildeKey(n[0]);
  } else if (final >= 'A' && final <= 'Z') {
    int modifiers = n.size() >= 2 ? n[1] - 1 : 0;
    key = letterKey(final, (modifiers & 4) != 0);
  }
  if (key) out.push_back(extended(key));
}

class SequenceParser {
 public:
  SequenceParser(std::string_view s, std::vector<InputEvent>& out) : s_(s), out_(out) {}

  // Decodes the sequence at the start; returns the bytes it used, or 0 when the sequence is
  // still incomplete.
  std::size_t parse() {
    unsigned char b = s_[0];
    if (b == esc) return escape();
    if (b >= 0x80) return utf8();
    if (b == 3) {
      out_.push_back(InputEvent{Kind::ctrlBreak});
    } else if (b == 0x7F || b == 8) {
      out_.push_back(character(8));
    } else if (b == '\n' || b == '\r') {
      out_.push_back(character(13));
    } else if (b != 0) {
      out_.push_back(character(b));
    }
    return 1;
  }

 private:
  std::size_t escape() {
    if (s_.size() < 2) return 0;
    unsigned char next = s_[1];
    switch (next) {
      case '[':
        return csi();
      case 'O':
        return ss3();
      case '_':
      case ']':
        return string();
      default:
        break;
    }
    if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
      out_.push_back(extended(pc::scan::altLetter(static_cast<char>(next))));
      return 2;
    }
    if (next > ' ' && next < 0x7F) return 2;  // Alt with a key the PC program has no use for
    out_.push_back(character(27));            // Esc, then whatever follows on its own
    return 1;
  }

  std::size_t csi() {
    if (s_.size() < 3) return 0;
    if (s_[2] == '[') {  // Linux console F1..F5
      if (s_.size() < 4) return 0;
      if (s_[3] >= 'A' && s_[3] <= 'E') out_.push_back(extended(pc::scan::f1 + (s_[3] - 'A')));
      return 4;
    }
    if (s_[2] == 'M') return x10Mouse();
    for (std::size_t i = 2; i < s_.size(); ++i) {
      unsigned char b = s_[i];
      if (i >= maxSequence) return i;
      if (b >= 0x20 && b <= 0x3F) continue;
      if (b >= 0x40 && b <= 0x7E) {
        csiSequence(s_.substr(2, i - 2), static_cast<char>(b), out_);
        return i + 1;
      }
      return i;  // broken: drop what came so far, decode this byte afresh
    }
    return s_.size() >= maxSequence ? s_.size() : 0;
  }

  // "CSI M b x y" with each value + 32 (x and y 1-based); releases do not say which button.
  std::size_t x10Mouse() {
    if (s_.size() < 6) return 0;
    int code = static_cast<unsigned char>(s_[3]) - 32;
    int col = static_cast<unsigned char>(s_[4]) - 33;
    int row = static_cast<unsigned char>(s_[5]) - 33;
    if (code < 0 || col < 0 || row < 0 || (code & 64)) return 6;
    if ((code & 3) == 3) {
      out_.push_back(mouse((code & 32) ? MouseAction::move : MouseAction::release,
                           pc::MouseButton::left, col, row));
    } else {
      out_.push_back(
          mouse((code & 32) ? MouseAction::move : MouseAction::press, buttonOf(code), col, row));
    }
    return 6;
  }

  std::size_t ss3() {
    if (s_.size() < 3) return 0;
    if (s_[2] == 'M') {
      out_.push_back(character(13));  // keypad Enter
    } else if (int key = letterKey(s_[2], false)) {
      out_.push_back(extended(key));
    }
    return 3;
  }

  // APC and OSC strings (replies to graphics queries), ended by ST or BEL.
  std::size_t string() {
    for (std::size_t i = 2; i < s_.size(); ++i) {
      if (s_[i] == '\a') return i + 1;
      if (s_[i] == esc && i + 1 < s_.size() && s_[i + 1] == '\\') return i + 2;
    }
    return s_.size() > maxString ? s_.size() : 0;
  }

  // Text: a malformed sequence is dropped, and decoding goes on at the byte that broke it.
  std::size_t utf8() {
    pc::Utf8Char c = pc::decodeUtf8(s_);
    if (!c.valid) return c.length;
    int code = pc::unicodeToCp437(c.code);
    if (code > 0) out_.push_back(character(code));
    return c.length;
  }

  std::string_view s_;
  std::vector<InputEvent>& out_;
};

}  // namespace

void InputDecoder::feed(std::string_view bytes, std::vector<InputEvent>& out) {
  buffer_.append(bytes);
  std::size_t start = 0;
  while (start < buffer_.size()) {
    std::size_t used = SequenceParser(std::string_view(buffer_).substr(start), out).parse();
    if (used == 0) break;
    start += used;
  }
  buffer_.erase(0, start);
}

void InputDecoder::flush(std::vector<InputEvent>& out) {
  if (buffer_ == "\x1b") {
    out.push_back(character(27));
  } else if (buffer_ == "\x1bO") {
    out.push_back(extended(pc::scan::altLetter('O')));
  } else if (buffer_ == "\x1b[") {
    out.push_back(character(27));
    out.push_back(character('['));
  }
  buffer_.clear();
}

}  // namespace qb::terminal
