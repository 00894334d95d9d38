#pragma once
// Asking the terminal what it can show. The queries go out together, the device attributes
// request last: every terminal answers that one, and answers in order, so once its reply is in
// the others are in too (or will never come).
#include <string_view>

namespace qb::terminal {

// A kitty graphics query (a 1x1 picture that is not kept), sent only where it is known to be
// harmless; then the cell size in pixels and the primary device attributes, which a terminal
// that does not know them ignores.
inline constexpr std::string_view kittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view basicQuery =
    "\x1b[16t"
    "\x1b[c";

// Whether the kitty query may go to this terminal. A multiplexer (tmux, screen: named by TERM,
// or by TMUX or STY in the environment) takes its APC string for a window title, and the Linux
// console prints it; tmux is asked instead (tmux_client.h).
bool kittyQueryHarmless(std::string_view term, bool inMultiplexer);

struct ProbeReplies {
  bool complete = false;  // the device attributes came back
  bool kitty = false;     // the graphics query was answered OK
  bool sixel = false;     // the device attributes list 4
  int cellWidthPx = 0;    // 0: not told
  int cellHeightPx = 0;
};

// Reads the replies out of whatever bytes came back so far.
ProbeReplies parseProbeReplies(std::string_view bytes);

}  // namespace qb::terminal
