#pragma once
// A line of text typed into a field of a window: overwrite and insert modes, cursor keys, clear
// and restore, and a set of keys that leave the field. Keys are read raw from the keyboard; the
// mouse plays no part. The field is yellow on red and shows '.' in its empty cells.
//
// The first key of a call, when it is a character or Backspace, replaces the initial text; when
// it is an editing key (an arrow, Ins, Del) the initial text stays and is edited in place.
#include <string>
#include <string_view>

#include "screen/attributes.h"

namespace qb {

inline constexpr int textFieldAttr = attr::yellowOnRed;

// Edits a field of `width` cells (at most 80) at the window's inner (row, col), starting from
// `initialText`. Returns 0 for Enter, 27 for Esc, or the scan code of the exit key that ended it:
// 71 Home, 72 Up, 73 PgUp, 79 End, 80 Down, 81 PgDn, 16 Alt-Q, 18 Alt-E, 35 Alt-H. The text as
// it stands is always stored in `out`. Inside the field: Left and Right move, Ins toggles insert
// mode, Del removes the character under the cursor, Alt-X clears, Alt-D restores the initial
// text. Beeps and changes nothing for a non-printable key, a full field, or Backspace anywhere
// but at the end of the text.
int editTextField(int win, int row, int col, int width, std::string& out,
                  std::string_view initialText);

}  // namespace qb
