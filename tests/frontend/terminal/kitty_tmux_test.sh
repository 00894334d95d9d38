#!/bin/bash
# Kitty pictures through tmux, end to end: quillbrook runs in a tmux whose client runs in a
# pseudo-terminal that stands for the terminal outside (outer_terminal.py, which keeps every
# byte tmux sends it). With allow-passthrough on and a kitty terminal outside, the chart's
# picture must reach that terminal as kitty commands, shown in placeholder cells that tmux
# draws; with passthrough off, or another terminal outside, nothing kitty-like may reach it,
# the chart is drawn in cells and the pane's title stays as it was.
#
#   kitty_tmux_test.sh QUILLBROOK SCENARIO   exits 77 when this tmux cannot tell its client's terminal
# SCENARIO names one of the scenario_ functions below.
set -u
program=$1
harness=$(dirname "$0")/outer_terminal.py
source "$(dirname "$0")/tmux_support.sh"

# The outer terminal's names need terminfo entries: xterm's, under the name of kitty's.
infocmp -x xterm-256color 2>/dev/null | sed '0,/^xterm-256color|[^,]*,/s//xterm-kitty|for tests,/' |
  tic -x -o "$work/terminfo" - 2>/dev/null || { echo "SKIP: no infocmp or tic"; exit 77; }

esc=$'\e'
placeholder=$'\U0010EEEE'
outer_has() { LC_ALL=C grep -qaF -- "$1" "$work/outer.log"; }
wait_outer() {  # BYTES WHAT: the outer terminal comes to receive BYTES within ten seconds
  for _ in $(seq 100); do
    outer_has "$1" && return 0
    sleep 0.1
  done
  fail "$2"
  return 1
}

# OUTER_TERM PASSTHROUGH: a fresh tmux at 80x25 with a client in the outer terminal; the
# program starts once the client is there (tmux tells of the terminal of an attached client).
runs=0
start() {
  tm kill-server 2>/dev/null
  runs=$((runs + 1))
  sock=$work/tmux$runs.sock  # a fresh server: the last one may still be ending
  rm -f "$HOME/.config/quillbrook/userpro.fil" "$work/go" "$work/outer.log"
  tm -f /dev/null start-server \; set -g default-terminal tmux-256color \; set -g status off \; \
    set -g allow-passthrough "$2" \; \
    new-session -d -x 80 -y 25 -c "$work" -e LANG=C.UTF-8 -e TZ=EST5EDT \
    -e "QUILLBROOK_LPT1=$work/no-printer" \
    sh -c "printf '\\033]2;before\\033\\\\'; while [ ! -e go ]; do sleep 0.1; done
           '$program' --clock 769500000; echo exit=\$?; exec sleep 600"
  tm show-options -g allow-passthrough >/dev/null 2>&1 ||
    { echo "SKIP: this tmux has no allow-passthrough"; exit 77; }
  TERM=$1 TERMINFO=$work/terminfo python3 "$harness" "$work/outer.log" 80 25 60 \
    tmux -S "$sock" attach >/dev/null 2>&1 &
  for _ in $(seq 100); do
    [ -n "$(tm list-clients -F '#{client_termname}' 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ "$(tm list-clients -F '#{client_termname}')" = "$1" ] ||
    { echo "SKIP: tmux does not tell its client's terminal"; exit 77; }
  touch "$work/go"
  wait_for "Graphically display the predictions" || { fail "the program did not start ($*)"; screen; exit 1; }
}

quit() {  # WHAT: leaves the chart and the program; the pane's title is as it was
  tm send-keys x
  expect_line "Graphically display the predictions" "$1: leaving the chart"
  tm send-keys H
  expect_line "exit=0" "$1: quitting"
  [ "$(tm display -p '#{pane_title}')" = before ] ||
    fail "$1: the pane's title is $(tm display -p '#{pane_title}')"
}

# Passthrough on, kitty outside: the picture and its placeholder cells reach it.
scenario_passthrough() {
  start xterm-kitty on
  tm send-keys C
  wait_outer "${esc}_Ga=T,f=24,o=z,i=167,q=2,U=1," "the picture does not reach the outer terminal"
  wait_outer "m=0;" "the picture's last chunk does not reach the outer terminal"
  wait_outer "$placeholder" "no placeholder cells reach the outer terminal"
  outer_has "${esc}[38;5;167m" || fail "the placeholder cells are not in the picture's colour outside"
  outer_has "${esc}Ptmux;" && fail "tmux passed its passthrough wrapper on"
  screen | grep -qF "$placeholder" || fail "the pane holds no placeholder cells"
  screen | grep -qF "Moon is" && fail "the cell chart is drawn as well as the picture"
  # A larger pane: the picture is sent again over more cells (38 rows of them, the panel beside
# it), and written anew.
  tm resize-window -x 120 -y 40
  wait_outer "r=38,m=" "the picture is not sent again for the larger pane"
  wait_for "$(printf '\U0010EEEE\u0363\u0305')" || fail "no placeholder cell of row 17 in the pane"
  quit "kitty through tmux"
  wait_outer "${esc}_Ga=d,d=I,i=167,q=2${esc}\\" "the picture is not removed at the end"
}

# OUTER_TERM PASSTHROUGH: the cell chart, and nothing kitty-like outside.
cells_only() {
  start "$1" "$2"
  tm send-keys C
  expect_line "Moon is 82% illuminated" "$*: the cell chart"
  quit "$*"
  for bytes in "${esc}_G" "${esc}Ptmux;" "Gi=" "$placeholder"; do
    outer_has "$bytes" && fail "$*: the outer terminal received $(printf %q "$bytes")"
  done
}

# Passthrough off, or no kitty outside.
scenario_passthrough_off() { cells_only xterm-kitty off; }
scenario_not_kitty() { cells_only xterm-256color on; }

run_scenario "${2:-}"
