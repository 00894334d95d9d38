#!/bin/bash
# The terminal frontend end to end: terminal_demo runs in a detached tmux; keys, mouse reports,
# resizes and signals go in; the screen comes back through capture-pane and is compared with
# golden files; after every way out the terminal must be sane again (canonical mode and echo,
# no mouse tracking, no alternate screen).
#
#   terminal_tmux_test.sh DEMO GOLDEN_DIR SCENARIO   QB_UPDATE_GOLDEN=1 rewrites the golden files
# SCENARIO names one of the scenario_ functions below.
set -u
demo=$1
golden=$2
prefix=terminal
source "$(dirname "$0")/tmux_support.sh"

# After the demo the pane shows how it ended, its exit status and the terminal's modes.
# The pane's title is set first: the start-up probe must leave it as it was.
cat >"$work/run.sh" <<SCRIPT
#!/bin/sh
printf '\\033]2;before\\033\\\\'
"$demo" --pid-file "$work/pid" "\$@"
echo "exit=\$?"
stty -a | tr ' ;' '\n\n' | grep -E -x -e '-?icanon' -e '-?echo'
exec sleep 600
SCRIPT

runs=0
start() {  # a fresh tmux server for each run
  tm kill-server 2>/dev/null
  runs=$((runs + 1))
  sock=$work/tmux$runs.sock
  rm -f "$work/pid"
  tm -f /dev/null start-server \; set -g default-terminal tmux-256color \; \
    new-session -d -x 100 -y 30 -e LANG=C.UTF-8 ${run_env:+-e "$run_env"} sh "$work/run.sh" "$@"
  wait_for "Terminal frontend check" || fail "the demo did not start ($*)"
}

expect_sane_end() {  # ENDING (empty: the demo could not say) EXIT_STATUS [OTHER_EXIT_STATUS]
  [ -z "$1" ] || expect_line "ended: $1" "$1"
  if [ $# -gt 2 ]; then
    wait_for "exit=" && screen | grep -qx -e "exit=$2" -e "exit=$3" ||
      fail "$1: exit status is not $2 or $3"
  else
    expect_line "exit=$2" "exit $2"
  fi
  # stty prints the modes just after the exit status: wait for both lines.
  eventually modes_shown "icanon echo " || fail "$1: terminal modes are '$(modes)'"
  expect_flags '#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}#{cursor_flag}' 0001 \
    "$1: mouse tracking, alternate screen, cursor"
  expect_flags '#{pane_title}' before "$1: the pane's title"
}

modes() { screen | grep -E -x -e '-?icanon' -e '-?echo' | tr '\n' ' '; }
modes_shown() { [ "$(modes)" = "$1" ]; }

demo_pid() { cat "$work/pid"; }

# The text screen (at the left of 100 columns: the room beside it is the panel's, which the
# demo leaves empty), and its return after resizes and graphics; cursor shapes; keys and
# the mouse; floods of both.
scenario_screen() {
  start
  expect_screen start
  tm capture-pane -p -e -S 2 -E 2 | grep -q '38;5;227.*48;5;124\|48;5;124.*38;5;227' ||
    fail "the title is not yellow on red in the PC's shades"
  tm capture-pane -p -e -S 5 -E 5 | grep -q $'\e\\[5m\\|;5m' || fail "blink is not shown"
  expect_flags '#{cursor_x},#{cursor_y},#{cursor_flag}' 10,12,1 "the cursor at row 10, column 10"

  tm resize-window -x 20 -y 5
  expect_screen small
  tm resize-window -x 100 -y 30
  expect_screen start
  for i in $(seq 40); do tm resize-window -x $((20 + i)) -y $((5 + i % 20)); done
  tm resize-window -x 100 -y 30
  expect_screen start

  tm send-keys g
  expect_screen graphics
  tm send-keys t
  expect_screen start

  # --- Cursor shapes.
  tm send-keys h
  expect_flags '#{cursor_flag}' 0 "hidden cursor"
  tm send-keys n
  expect_flags '#{cursor_flag}' 1 "normal cursor"
  tm send-keys o
  expect_flags '#{cursor_flag}' 0 "cursor below row 24"

  # --- Keys and the mouse.
  tm send-keys Up Down Left Right C-Left C-Right Home End PPage NPage
  expect_line "Keys:   0:72 0:80 0:75 0:77 0:115 0:116 0:71 0:79 0:73 0:81" "cursor keys"
  tm send-keys IC DC F1 F5 F10 M-x M-Q
  expect_line "0:82 0:83 0:59 0:63 0:68 0:45 0:16" "editing, function and Alt keys"
  tm send-keys -l $'\e[99~\e[24~'   # unknown keys
  tm send-keys Escape Enter BSpace Tab é Z
  expect_line "0:45 0:16 27 13 8 9 130 90" "Esc, Enter, Backspace, Tab, UTF-8 and unknown keys"
  tm send-keys -l $'\e[<35;10;10M\e[<35;12;13M\e[<0;12;13M\e[<0;12;13m\e[<2;12;13M\e[<2;12;13m\e[<1;12;13M\e[<1;12;13m'
  # The pointer at terminal cell (12, 13) of 100x30 is the PC screen's column 11, row 10: the
  # driver hears of the middle of that cell.
  expect_line "Mouse:  x=92 y=84 L+1 L-1 R+1 R-1 M+1 M-1" "mouse position and buttons"

  # --- Floods: a long paste and a storm of mouse reports, then the demo still answers.
  flood=""
  for i in $(seq 300); do flood+="1234567890"$'\e[<35;'$((i % 90 + 1))';'$((i % 25 + 1))'M'; done
  tm send-keys -l "$flood"
  tm send-keys q
  wait_for "ended: quit" || fail "the demo did not get through a flood of keys and mouse reports"
  expect_sane_end quit 0
}

# Every way out gives the terminal back.
scenario_ctrl_break() {
  start
  tm send-keys C-c
  expect_sane_end ctrl-break 0
}

scenario_term() {
  start
  kill -TERM "$(demo_pid)"
  expect_sane_end hang-up 0
}

scenario_hup() {
  start
  kill -HUP "$(demo_pid)"
  expect_sane_end hang-up 0
}

scenario_stuck() {
  start
  tm send-keys s  # stops polling: the watchdog must end it
  expect_line "Stuck" "stuck demo"
  kill -TERM "$(demo_pid)"
  wait_for "exit=143" || fail "a program that does not poll was not ended after SIGTERM"
  expect_sane_end "" 143
}

scenario_hup_term() {
  start
  kill -HUP "$(demo_pid)"  # closing a terminal sends two at once: the second changes nothing
  kill -TERM "$(demo_pid)"  # until the terminal is given back; it may end the process after that
  expect_sane_end hang-up 0 143
}

scenario_crash() {
  start
  tm send-keys x
  expect_sane_end "" 139
}

scenario_abort() {
  start
  tm send-keys e
  expect_sane_end "" 134
}

# Monochrome: the same screen in normal, bright and reverse video.
scenario_mono() {
  start --mono
  expect_screen start-mono
  tm capture-pane -p -e -S 2 -E 2 | grep -q $'\e\\[7m' || fail "mono title is not in reverse video"
  tm capture-pane -p -e -S 2 -E 2 | grep -q '38;5' && fail "mono screen uses colours"
  tm send-keys q
  expect_sane_end quit 0
}

# NO_COLOR: the same monochrome screen, and no colour anywhere.
scenario_no_color() {
  run_env=NO_COLOR=1 start
  expect_screen start-mono
  tm capture-pane -p -e | grep -q '38;5\|48;5\|\[3[0-7]m\|\[4[0-7]m' && fail "NO_COLOR screen uses colours"
  tm send-keys q
  expect_sane_end quit 0
}

run_scenario "${3:-}"
