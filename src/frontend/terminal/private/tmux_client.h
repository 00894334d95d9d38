#pragma once
// Inside tmux the terminal's replies to a query reach tmux, not us, and the terminal outside is
// not the one we talk to. What that terminal is, and whether tmux passes our sequences on to
// it, is asked of tmux itself.
#include <optional>
#include <string>
#include <string_view>

namespace qb::terminal {

struct TmuxClient {
  bool passthrough = false;  // the pane's allow-passthrough is on
  std::string termName;      // TERM of the terminal the client runs in
  std::string termType;      // what that terminal says it is ("kitty(0.32.2)"), when it said
};

// The format asked for, and its answer read back; nullopt when the answer is not one.
inline constexpr std::string_view tmuxClientFormat =
    "#{allow-passthrough}\t#{client_termname}\t#{client_termtype}";
std::optional<TmuxClient> parseTmuxClient(std::string_view answer);

// Whether kitty pictures sent through tmux show in the client's terminal: passthrough on, and a
// terminal known to draw kitty placeholder cells.
bool showsKittyThroughTmux(const TmuxClient& client);

// Asks the tmux server named by TMUX about the pane in TMUX_PANE, running tmux without a shell;
// nullopt when it cannot be run, fails, or has not answered within `timeoutMs`.
std::optional<TmuxClient> askTmux(int timeoutMs);

}  // namespace qb::terminal
