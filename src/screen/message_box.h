#pragma once
// A one-line message in a shadowed box near the middle of the screen, answered with one key.
#include <string_view>

namespace qb {

// Shows `text` in a single-framed box on rows 11 to 13, waits for a key (mouse buttons give
// Enter and Esc, motion is ignored), closes the box and returns the key code (keyExtended tells
// a scan code). Yes/no questions test the key ("... [Y/n]?").
int messageBox(std::string_view text);

}  // namespace qb
