/*
 * Lets the user edit one line of text in place and reports which key ended it. editTextField moves
 * the cursor to the window position, builds a TextField there and feeds it keys until Enter, Esc
 * or an exit key arrives; the field keeps its string and the screen cells in step. The cursor must
 * be placed before the field is built, because the constructor takes its origin from it. Unused
 * cells show as dots.
 */
#include "screen/line_editor.h"

#include <algorithm>

#include "pc/keyboard.h"
#include "pc/services.h"
#include "screen/key_event.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace qb {

namespace {

constexpr int maxFieldWidth = 80;
constexpr std::uint8_t emptyCell = '.';

// Scan codes of Alt-Q, Alt-E, Alt-H, Alt-X and Alt-D.
constexpr int altQ = 16, altE = 18, altH = 35, altX = 45, altD = 32;

bool isExitKey(int scanCode) {
  switch (scanCode) {
    case pc::scan::home:
    case pc::scan::up:
    case pc::scan::pgUp:
    case pc::scan::end:
    case pc::scan::down:
    case pc::scan::pgDn:
    case altQ:
    case altE:
    case altH:
      return true;
    default:
      return false;
  }
}

// One call's field: its screen position, the text and the cursor within it.
class TextField {
 public:
  TextField(int width, std::string_view initial)
      : width_(width),
        initial_(initial.substr(0, static_cast<std::size_t>(width))),
        attr_(mappedAttr(textFieldAttr)) {
    getCursor(row_, col_);
  }

  int length() const { return static_cast<int>(text_.size()); }
  int position() const { return pos_; }
  const std::string& text() const { return text_; }

  void clear() {
    blank();
    text_.clear();
    pos_ = 0;
    placeCursor();
  }

  void restore() {
    blank();
    text_ = initial_;
    putString(text_, attr_);
    pos_ = 0;
    placeCursor();
  }

  void backspace() {
    // Deletes just at the end of the text; with the cursor further left it beeps.
    if (pos_ != length() || text_.empty()) return beep();
    text_.pop_back();
    --pos_;
    placeCursor();
    putCell(emptyCell, attr_);
  }

  void type(char ch, bool insertMode) {
    if (length() >= width_ && pos_ == length()) return beep();
    if (insertMode && pos_ < length()) {
      text_.insert(text_.begin() + pos_, ch);
      // A full field loses its last character: at width 5, X typed at position 1 of ABCDE gives
      // AXBCD.
      if (length() > width_) text_.pop_back();
      ++pos_;
      setCursor(row_, col_);
      putString(text_, attr_);
      placeCursor();
      return;
    }
    if (pos_ < length())
      text_[pos_] = ch;
    else
      text_.push_back(ch);
    putCellAdvance(static_cast<std::uint8_t>(ch), attr_);
    ++pos_;
  }

  void left() {
    if (pos_ == 0) return;
    --pos_;
    placeCursor();
  }

  void right() {
    if (pos_ >= length()) return;
    // Rewriting the same character moves the cursor on without changing the picture.
    putCellAdvance(static_cast<std::uint8_t>(text_[pos_]), attr_);
    ++pos_;
  }

  void erase() {
    if (pos_ >= length()) return;
    text_.erase(text_.begin() + pos_);
    setCursor(row_, col_ + pos_);
    putString(std::string_view(text_).substr(pos_), attr_);
    // putString leaves the cursor behind the shortened tail, on the cell that has just fallen
    // empty.
    putCell(emptyCell, attr_);
    placeCursor();
  }

 private:
  void blank() {
    setCursor(row_, col_);
    putCellRepeat(emptyCell, attr_, width_);
  }
  void placeCursor() { setCursor(row_, col_ + pos_); }

  int width_;
  std::string initial_;
  int attr_;
  int row_ = 0, col_ = 0;
  std::string text_;
  // Stays within 0 to length(); length() itself is the place after the last character, where
  // typing appends.
  int pos_ = 0;
};

void setInsertCursor() {
  // Mode 7, monochrome text, has taller character cells and so takes higher line numbers.
  if (videoMode() == 7)
    setCursorShape(5, 13);
  else
    setCursorShape(3, 7);
}

}  // namespace

int editTextField(int win, int row, int col, int width, std::string& out,
                  std::string_view initialText) {
  // Done before the field is built, where a negative width would turn into a huge length for
  // substr.
  width = std::clamp(width, 0, maxFieldWidth);
  windowGoto(win, row, col);
  TextField field(width, initialText);
  field.restore();

  bool insertMode = false;
  bool firstKey = true;
  int result = -1;
  while (result < 0) {
    // An extended key arrives as 0, with its scan code from the next getch.
    const int key = pc::getch();
    if (key == keycode::esc || key == keycode::enter) {
      result = key == keycode::esc ? keycode::esc : 0;
    } else if (key != 0) {
      const bool printable = key >= 32 && key <= 126;
      if (!printable && key != keycode::backspace) {
        beep();
      } else {
        // Typing or Backspace as the first key replaces the initial text. Any other first key ends
        // this chance, so pressing an arrow first lets the user edit the text instead.
        if (firstKey) field.clear();
        if (key == keycode::backspace)
          field.backspace();
        else
          field.type(static_cast<char>(key), insertMode);
      }
    } else {
      const int scanCode = pc::getch();
      if (isExitKey(scanCode)) {
        result = scanCode;
      } else if (scanCode == altX) {
        field.clear();
      } else if (scanCode == altD) {
        field.restore();
      } else if (scanCode == pc::scan::ins) {
        insertMode = !insertMode;
        if (insertMode)
          setInsertCursor();
        else
          normalCursor();
      } else if (scanCode == pc::scan::left) {
        field.left();
      } else if (scanCode == pc::scan::right) {
        field.right();
      } else if (scanCode == pc::scan::del) {
        field.erase();
      }
    }
    firstKey = false;
  }
  // The insert-mode cursor belongs to the field; leave the usual one behind.
  if (insertMode) normalCursor();
  // Set on Esc too, so a caller that wants to drop the edit must look at the result.
  out = field.text();
  return result;
}

}  // namespace qb
