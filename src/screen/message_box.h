#pragma once
// A one-line message in a shadowed box near the middle of the screen, answered with one key.
#include <string_view>

#include "screen/key_event.h"

namespace qb {

// Shows `text` in a single-framed box on rows 11 to 13, waits for a key (mouse buttons give
// Enter and Esc, motion is ignored), closes the box and returns the key. Yes/no questions test
// the key ("... [Y/n]?").
KeyEvent messageBox(std::string_view text);

}  // namespace qb
