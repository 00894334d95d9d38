#pragma once
// Small pieces the place dialogs share.
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The answer to a message box, upper-cased; 0 for an extended key, so that a scan code that
// happens to equal a letter's code (F7 is 65, 'A') answers nothing.
int askKey(std::string_view text);

// A key from the keyboard alone, without the mouse: its character code, or 0 for an extended
// key (whose scan code is read and dropped).
int readPlainKey();

// The special places' names as pick-menu items. A name the user typed with a leading '#' or '-'
// would make its item unpickable or a divider; such a name gets a leading blank, which the menu
// trims when it shows the item.
std::vector<std::string> specialPlaceItems();

}  // namespace qb
