#!/bin/bash
# The program in a terminal (tmux, under an interactive shell with job control) through the
# signals a terminal brings: Ctrl-Z or SIGTSTP gives the shell the terminal back as it was found
# (no mouse tracking, no alternate screen) and fg brings the program back laid out for the size
# the terminal has now; two hang-up signals close together, while a print waits for a command
# that never ends, end it as Quit does: the command ended, the printer chosen in the run saved.
#
#   terminal_signals_test.sh QUILLBROOK
set -u
qb=$(readlink -f "$1")
source "$(dirname "$0")/../frontend/terminal/tmux_support.sh"

screen_matches() { screen | grep -qE -- "$1"; }
expect_match() {  # PATTERN WHAT: a line of the screen comes to match PATTERN
  eventually screen_matches "$1" || { fail "$2: no line matches '$1'"; screen; }
}
# The 80-column frame's top row in a pane $1 columns wide: centred, or from 100 columns on moved
# left as far as the panel beside it (at most 30 columns) needs.
centred_top() {
  local left=$((($1 - 80) / 2)) panel=$(($1 - 80 < 30 ? $1 - 80 : 30))
  ((panel < 20)) && panel=20
  (($1 >= 100 && left > $1 - 80 - panel)) && left=$(($1 - 80 - panel))
  printf '^%*s╔═+╗' "$left" ''
}

tm -f /dev/null start-server \; set -g default-terminal tmux-256color \; \
  new-session -d -x 100 -y 30 -e LANG=C.UTF-8 -c "$work" "bash --norc --noprofile -i"
spooler="sleep 1003.$$"  # a print command that never reads nor ends
tm send-keys "cd '$work' && QUILLBROOK_LPT1='|$spooler' '$qb'" Enter
expect_match "$(centred_top 100)" "start"
running='#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}'
expect_flags "$running" 111 "running"
pid=$(pgrep -nx quillbrook -P "$(tm display -p '#{pane_pid}')")

tm send-keys C-z
expect_match "Stopped" "Ctrl-Z"
expect_flags "$running" 000 "stopped by Ctrl-Z"
tm resize-window -x 120 -y 36
tm send-keys fg Enter
expect_flags "$running" 111 "back after fg"
expect_match "$(centred_top 120)" "laid out for the new size after fg"

kill -TSTP "$pid"
expect_flags "$running" 000 "stopped by SIGTSTP"
tm resize-window -x 90 -y 28
tm send-keys fg Enter
expect_flags "$running" 111 "back after SIGTSTP and fg"
expect_match "$(centred_top 90)" "laid out for the new size after SIGTSTP"

profile="$HOME/.config/quillbrook/userpro.fil"
[ -e "$profile" ] && fail "the profile was written before the end"
tm send-keys F B A C  # a new printer, then the chart
expect_match "Arrows: move cursor" "the chart"
tm send-keys P
spooling() { pgrep -f "^$spooler$" > /dev/null; }
eventually spooling || fail "the print command did not start"
kill -HUP "$pid"  # closing a terminal: the hang-up, and one more from the shell; two of
kill -TERM "$pid"  # one kind may merge into one while pending, two kinds never do
ended() { ! kill -0 "$pid" 2>/dev/null; }
eventually ended || fail "two hang-ups did not end the program"
# The status of the program, the shell's last job: 0, or SIGTERM's if that one came only after
# the profile was saved and the terminal given back.
tm send-keys 'echo exit=$?' Enter
expect_match "^exit=(0|143)$" "two hang-ups"
expect_flags "$running" 000 "after the hang-ups"
head -1 "$profile" 2>/dev/null | grep -q "^A A A   1 LPT1 " ||
  fail "two hang-ups: the new printer was not saved: $(head -1 "$profile" 2>/dev/null)"
spooling && fail "the print command was left running"
[ "$failures" = 0 ] && echo "all signal checks passed"
exit $((failures > 0))
