#pragma once
// ncurses with its wide-character functions. Only this folder includes it: its macros
// (COLS, LINES, erase, refresh, ...) stay out of the rest of the program.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <string>

namespace qb::terminal {

// A string capability of the terminal, empty when it has none.
inline std::string terminfoString(const char* name) {
  const char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<const char*>(-1) ? s : "";
}

}  // namespace qb::terminal
