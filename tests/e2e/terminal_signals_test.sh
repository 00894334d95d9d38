#!/bin/bash
# The program in a terminal (tmux, under an interactive shell with job control) through the
# signals a terminal brings: Ctrl-Z or SIGTSTP gives the shell the terminal back as it was found
# (no mouse tracking, no alternate screen) and fg brings the program back laid out for the size
# the terminal has now; two hang-up signals close together end it as Quit does, profile saved.
#
#   terminal_signals_test.sh QUILLBROOK
set -u
qb=$(readlink -f "$1")
work=$(mktemp -d)
sock=$work/tmux.sock
failures=0
patience=300  # tenths of a second a check waits: generous, for a loaded machine
tm() { tmux -S "$sock" "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits for the pane's tmux format $1 to read $2.
expect_flags() {
  for _ in $(seq "$patience"); do
    [ "$(tm display -p "$1")" = "$2" ] && return
    sleep 0.1
  done
  fail "$3: $1 is $(tm display -p "$1"), not $2"
}
# Waits for a line of the pane to match the pattern $1.
expect_line() {
  for _ in $(seq "$patience"); do
    tm capture-pane -p | grep -qE -- "$1" && return
    sleep 0.1
  done
  fail "$2: no line matches '$1'"
  tm capture-pane -p
}
# The 80-column frame's top row, centred in a pane $1 columns wide.
centred_top() { printf '^%*s╔═+╗' $((($1 - 80) / 2)) ''; }

tm -f /dev/null start-server \; set -g default-terminal tmux-256color \; \
  new-session -d -x 100 -y 30 -e LANG=C.UTF-8 -c "$work" "bash --norc --noprofile -i"
tm send-keys "cd '$work' && '$qb'" Enter
expect_line "$(centred_top 100)" "start"
running='#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}'
expect_flags "$running" 111 "running"
pid=$(pgrep -nx quillbrook -P "$(tm display -p '#{pane_pid}')")

tm send-keys C-z
expect_line "Stopped" "Ctrl-Z"
expect_flags "$running" 000 "stopped by Ctrl-Z"
tm resize-window -x 120 -y 36
tm send-keys fg Enter
expect_flags "$running" 111 "back after fg"
expect_line "$(centred_top 120)" "laid out for the new size after fg"

kill -TSTP "$pid"
expect_flags "$running" 000 "stopped by SIGTSTP"
tm resize-window -x 90 -y 28
tm send-keys fg Enter
expect_flags "$running" 111 "back after SIGTSTP and fg"
expect_line "$(centred_top 90)" "laid out for the new size after SIGTSTP"

[ -e "$work/userpro.fil" ] && fail "the profile was written before the end"
kill -HUP "$pid"  # closing a terminal: the hang-up, and one more from the shell; two of
kill -TERM "$pid"  # one kind may merge into one while pending, two kinds never do
for _ in $(seq "$patience"); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "two hang-ups did not end the program"
# The status of the program, the shell's last job: 0, or SIGTERM's if that one came only after
# the profile was saved and the terminal given back.
tm send-keys 'echo exit=$?' Enter
expect_line "^exit=(0|143)$" "two hang-ups"
expect_flags "$running" 000 "after the hang-ups"
head -1 "$work/userpro.fil" 2>/dev/null | grep -q "LPT1" || fail "two hang-ups: no profile saved"
[ "$failures" = 0 ] && echo "all signal checks passed"
exit $((failures > 0))
