#!/bin/bash
# The chart in a terminal without pixel graphics, end to end: quillbrook runs in a detached tmux
# (which answers no picture protocol), the chart is opened at 80x25 and laid out again at 120x40
# and 200x60; every screen is compared with its golden file through capture-pane, and the
# chart's texts (species, times, moon facts, the cursor's time) must read back as text.
#
#   cell_chart_tmux_test.sh QUILLBROOK GOLDEN_DIR SCENARIO
#                               QB_UPDATE_GOLDEN=1 rewrites the golden files
# SCENARIO names one of the scenario_ functions below.
set -u
program=$1
golden=$2
prefix=cell_chart
source "$(dirname "$0")/tmux_support.sh"

screen_lacks() { ! screen_has "$1"; }
expect_no_line() {  # TEXT WHAT: the screen comes to have no line with TEXT
  eventually screen_lacks "$1" || fail "$2: a line still has '$1'"
}

# ENV... : a fresh run at 80x25 in an empty folder, 21 May 1994 (the clock's date, or `clock`'s);
# run_term names another TERM for the program than tmux's own.
clock=769500000
start() {
  tm kill-server 2>/dev/null
  rm -f "$HOME/.config/quillbrook/userpro.fil"
  local env=(-e LANG=C.UTF-8 -e TZ=EST5EDT -e "QUILLBROOK_LPT1=$work/no-printer")
  for e in "$@"; do env+=(-e "$e"); done
  tm -f /dev/null start-server \; set -g default-terminal tmux-256color \; \
    new-session -d -x 80 -y 25 -c "$work" "${env[@]}" \
    sh -c "printf '\\033]2;before\\033\\\\'; ${run_term:+TERM=$run_term }'$program' --clock $clock; echo exit=\$?; exec sleep 600"
  wait_for "Graphically display the predictions" || fail "the program did not start ($*)"
}

# The cursor's time, at the top right (row 2 at 80x25).
cursor_time() { screen | sed -n 2p | grep -o '[0-9]*:[0-9][0-9] *.$' | tr -d ' ⢸'; }
cursor_time_is() { [ "$(cursor_time)" = "$1" ]; }
expect_cursor_time() {  # TIME WHAT
  eventually cursor_time_is "$1" || fail "$2: the cursor's time is '$(cursor_time)', not $1"
}

# What lies left of the cursor's time at 120x40.
left_of_time() { screen | LC_ALL=C.UTF-8 sed -E 's/^(.{85}).*/\1/'; }

# The panel's text from column COL on, its lines joined: a wrapped line reads as one again.
panel_text() { screen | LC_ALL=C.UTF-8 sed -E "s/^.{$1}//" | tr -s ' \n' '  '; }
panel_has() { panel_text "$1" | grep -qF -- "$2"; }
panel_lacks() { ! panel_has "$@"; }
# COL PLACE FROM TO [compact]: the panel from COL comes to list each period `best` gives from
# FROM to TO, with its peak, or in the compact form without it, the moon's passages in a word.
expect_panel_periods() {
  while IFS=$'\t' read -r date start peak end rating stars reasons; do
    period="$start-$end $rating peak $peak $reasons"
    [ "${5:-}" = compact ] && period="$start-$end $rating $(sed -E 's/moon (over|under)/\1/g' <<<"$reasons")"
    eventually panel_has "$1" "$period" ||
      fail "$(tm display -p '#{window_width}x#{window_height}'): '$period' of $date is not in the panel"
  done < <(TZ=EST5EDT "$program" best --place "$2" --from "$3" --to "$4" --times hm)
}

# The chart at three sizes.
scenario_sizes() {
  start
  tm send-keys C
  expect_line "Moon is 82% illuminated" "the moon facts"
  expect_screen chart-80x25
  for text in "Chart of Addison Predictions { 1994 }" "Sat May 21" "Largemouth Bass" "Walleye" \
    " 5:21" "20:19" "MOON" "SUN" "100.0" "Other keys: exit"; do
    screen | grep -qF -- "$text" || fail "80x25: '$text' does not read back"
  done
  tm capture-pane -p -e | grep -F 'Largemouth Bass' | grep -q '38;5;83m[^m]*Largemouth Bass' ||
    fail "the species names are not light green"

  # The cursor starts hidden at the last column.
  expect_cursor_time "" "before the cursor moves"
  tm send-keys Left
  expect_cursor_time 8:36 "one column left of the end"
  tm send-keys C-Left C-Left
  expect_cursor_time 6:36 "twenty columns further left"

  # Beside the chart from 100 columns on, the best periods of the day and the next as `best`
  # lists them (at 100x30 in the compact form, which holds both days whole).
  tm resize-window -x 100 -y 30
  expect_panel_periods 80 Addison 1994-05-21 1994-05-22 compact
  tm resize-window -x 120 -y 40
  expect_screen chart-120x40
  expect_panel_periods 100 Addison 1994-05-21 1994-05-22
  tm resize-window -x 200 -y 60
  expect_screen chart-200x60
  expect_panel_periods 160 Addison 1994-05-21 1994-05-22
  wait_for "Sat May 21  ***" || fail "200x60: no stars for the day"

  tm send-keys T
  expect_no_line "Largemouth Bass" "T hides the legend"
  tm send-keys T
  expect_line "Largemouth Bass" "T shows the legend again"
  tm send-keys x
  expect_line "Graphically display the predictions" "leaving the chart"
  tm send-keys H
  expect_line "exit=0" "quitting"
}

# 'P' with no printer at the port: the status line says so, as text. (The flashes, the advice
# and the way out that follow, in real seconds, are print job control's: tests/print.)
scenario_print() {
  start
  tm send-keys C
  expect_line "Moon is 82% illuminated" "the chart"
  tm send-keys P
  expect_line "Printer is off or not connected to designated port." "P without a printer"
}

# The rows stay where they are when the cursor's time first shows (its row is kept from the
# start): left of that time nothing changes. A terminal smaller than the text screens gets
# their request for room instead of a chart whose texts run into each other.
scenario_resize() {
  start
  tm resize-window -x 120 -y 40
  tm send-keys C
  expect_line "Other keys: exit" "the chart opened at 120x40"
  expect_line "Moon is 82% illuminated" "the chart drawn whole at 120x40"
  left_of_time >"$work/before-move"
  tm send-keys Left
  expect_line "8:36" "the cursor's time at 120x40"
  left_of_time | diff "$work/before-move" - >/dev/null ||
    fail "120x40: the chart moved when the cursor's time showed: $(screen | head -3)"
  # A pointer puts the cursor on the column under it: terminal cell 51 of the chart's 100 is its
  # pixels 320 to 326, whose middle column reads 1:12; the first cell is column 3.
  time_shows() { screen | sed -n 2p | grep -qF " $1 "; }
  tm send-keys -l $'\e[<35;51;13M'
  eventually time_shows 1:12 || fail "the pointer at the chart's middle: $(screen | sed -n 2p)"
  tm send-keys -l $'\e[<35;1;13M'
  eventually time_shows 17:12 || fail "the pointer at the chart's left edge: $(screen | sed -n 2p)"
  tm resize-window -x 70 -y 20
  expect_line "Please enlarge the terminal to at least 80x25; it is 70x20." "the chart at 70x20"
  screen | grep -qF "Chart of" && fail "70x20: the chart is drawn in too few cells"
  tm resize-window -x 120 -y 40
  expect_line "Chart of Addison Predictions { 1994 }" "the chart once the terminal is large again"
  tm send-keys x H
  expect_line "exit=0" "quitting"
}

# The menus and the calendar have the panel too: the current place's stars and best period on the
# current date, the calendar's marked day while it is open, and the calendar's key for the
# month's ratings. At 80x25 every rise and set time of the chart reads whole (Montpelier, 21 May
# 2027: the evening before, its moonrise at 21:04 came next to the morning's moonset).
rise_set_times() {  # CHART_COLS: the times in the chart's rows of rises and sets
  screen | LC_ALL=C.UTF-8 sed -E "s/^(.{$1}).*/\1/" | grep -E 'Rise|Set' | grep -oE '[0-9]{1,2}:[0-9]{2}' | sort
}
# TIME...: the chart, opened at 200x60 and again at 80x25 (and left), shows the same rise and
# set times at both sizes, the TIMEs among them.
expect_whole_times() {
  tm resize-window -x 200 -y 60
  tm send-keys C
  expect_line "Other keys: exit" "the chart at 200x60"
  rise_set_times 160 >"$work/times-wide"
  for t in "$@"; do grep -qx "$t" "$work/times-wide" || fail "200x60: the time $t is not shown whole"; done
  tm send-keys x
  tm resize-window -x 80 -y 25
  tm send-keys C
  expect_line "Other keys: exit" "the chart at 80x25"
  same_times() { rise_set_times 80 | cmp -s "$work/times-wide" -; }
  eventually same_times ||
    fail "80x25: rise and set times $(rise_set_times 80 | tr '\n' ' ')differ from 200x60's $(tr '\n' ' ' <"$work/times-wide")"
  tm send-keys x
}
best_of() {  # DATE: the best period of the date at Montpelier as the panel shows it
  TZ=EST5EDT "$program" best --place Montpelier --date "$1" --times hm |
    sort -t$'\t' -k5,5nr -s | head -1 | awk -F'\t' '{print $2 "-" $4 " " $5 " peak " $3 " " $7}'
}
expect_panel_has() {  # TEXT WHAT
  eventually panel_has 90 "$1" || fail "$2: '$1' is not in the panel: $(panel_text 90)"
}
scenario_panel() {
  clock=1810900800 start
  tm send-keys D
  wait_for "Please input a name" && tm send-keys Montpelier Enter
  expect_line "Montpelier Junction" "the search for Montpelier"
  tm send-keys B
  expect_line "Predictions for Montpelier on May 21, 2027" "Montpelier chosen"
  expect_whole_times 21:04
  tm resize-window -x 120 -y 40
  expect_panel_has "Montpelier Fri May 21 **** $(best_of 2027-05-21)" "the main menu's panel"
  tm send-keys B
  expect_line "Enter the beginning day" "the calendar"
  expect_panel_has "R: month's ratings" "the calendar's panel"
  tm send-keys Right
  expect_panel_has "Sat May 22 *** $(best_of 2027-05-22)" "the calendar's marked day"
  tm send-keys R
  expect_line "The month's best days (rating):" "R in the calendar"
  expect_line "May 2027 at Montpelier" "the ratings' title"
  tm send-keys Escape
  expect_no_line "The month's best days" "Esc from the month's ratings"
  tm send-keys Escape
  eventually panel_lacks 90 "R: month's ratings" || fail "the month menu names the calendar's key"
  expect_panel_has "Sat May 22 *** $(best_of 2027-05-22)" "the month menu's panel"
  tm send-keys Escape
  expect_panel_has "Fri May 21 **** $(best_of 2027-05-21)" "the main menu after Esc"
  tm send-keys H
  expect_line "exit=0" "quitting"
}

# Times the picture's edges cut read whole in cells, at 80x25 as at 200x60: Addison, 4 June
# 2027, the evening's moonset 19:49 at the left edge and the morning's moonrise 6:36 at the right.
scenario_edges() {
  clock=1812128400 start
  expect_whole_times 19:49 6:36
  tm send-keys H
  expect_line "exit=0" "quitting"
}

# NO_COLOR: the chart without a colour sequence; its texts still read back.
scenario_no_color() {
  start NO_COLOR=1
  tm send-keys C
  expect_line "Moon is 82% illuminated" "NO_COLOR chart"
  screen | grep -qF "Largemouth Bass" || fail "NO_COLOR: no species legend"
  tm capture-pane -p -e | grep -q $'\e\\[[0-9;]*\\(3[0-7]\\|4[0-7]\\|38;5\\|48;5\\)[;m]' &&
    fail "NO_COLOR chart uses colours"
  tm send-keys x H
  expect_line "exit=0" "quitting"
}

# The Linux console's fonts have no braille: half blocks instead, the texts the same.
scenario_linux_console() {
  run_term=linux start
  tm send-keys C
  expect_line "Moon is 82% illuminated" "Linux console chart"
  screen | grep -qF "Largemouth Bass" || fail "Linux console: no species legend"
  screen | LC_ALL=C.UTF-8 grep -qP '[\x{2800}-\x{28FF}]' && fail "Linux console: braille in the chart"
  screen | grep -q '▀\|▄' || fail "Linux console: no half blocks in the chart"
  tm send-keys x H
  expect_line "exit=0" "quitting"
}

run_scenario "${3:-}"
