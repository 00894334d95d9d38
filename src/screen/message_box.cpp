#include "screen/message_box.h"

#include <algorithm>

#include "screen/windows.h"

namespace qb {

KeyEvent messageBox(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // Roughly centred; a text too long for the screen gets the widest box.
  const int left = length <= 76 ? (76 - length) / 2 : 0;
  const int right = std::min((length + 80) / 2, 79);
  const int box = openShadowWindow(11, left, 13, right, 1);
  windowPrint(box, text);
  const KeyEvent key = readKeyEvent(false);
  closeShadowWindow(box);
  return key;
}

}  // namespace qb
