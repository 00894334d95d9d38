#!/usr/bin/env bash
# The window on a virtual X display, driven by xdotool, compared screen by screen with the
# headless snapshots of the same keys: the main menu, a dialog, the date calendar and the chart
# on VGA, EGA and CGA. Also: closing the window saves the profile as the end of a key script
# does and exits 0; the program reopens on that profile; the picture follows resizes; without
# a display --window says so in one line and exits 2. The tone the calendar's day field sounds
# finds no audio device (SDL_AUDIODRIVER names none, or ALSA where there is no sound card here)
# and must pass silently: no run may write on stderr. The X server killed under the window
# ends the run as a close does, at once.
#   xvfb_check.sh QUILLBROOK SNAP_COMPARE CLOSE_WINDOW SCENARIO
# SCENARIO names one of the scenario_ functions below; each is a test of its own, on an X
# server of its own, so that they run side by side.
set -u
qb="$(realpath "$1")" compare="$(realpath "$2")" close_window="$(realpath "$3")" scenario="${4:-}"
desktop_entry="$(dirname "$(realpath "$0")")/../../../../dist/quillbrook.desktop"
work="$(mktemp -d)"
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
xvfb_pid="" lost_xvfb_pid="" qb_pid=""
cleanup() {
  [[ -n "$qb_pid" ]] && kill "$qb_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -n "$lost_xvfb_pid" ]] && kill "$lost_xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
# Every wait below is generous, for a loaded machine: only a failing check waits it out.
patience=30  # seconds
fail() { echo "FAIL: $*"; failed=1; }

export TZ=EST5EDT
unset WAYLAND_DISPLAY SDL_VIDEODRIVER  # the window must come to our Xvfb
clock=763750800

# start_xvfb NAME: an X server on a free display, which it writes on fd 3; sets DISPLAY and
# xvfb_started (its pid). -noreset: the pointer stays where xdotool puts it while no window
# is open.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/$1.display" 2>"$work/$1.log" &
  xvfb_started=$!
  for _ in $(seq $((patience * 20))); do [[ -s "$work/$1.display" ]] && break; sleep 0.05; done
  [[ -s "$work/$1.display" ]] || { echo "Xvfb did not start"; cat "$work/$1.log"; exit 1; }
  export DISPLAY=":$(cat "$work/$1.display")"
}

# Each run keeps its profile in its own folder, where one that is there is the one used: an
# empty one, if there is none yet, reads as no profile.
keep_profile_in() { [[ -e "$1/userpro.fil" ]] || : > "$1/userpro.fil"; }

# headless DIR KEYS [OPTIONS]: the key script run headless in DIR, snapshots in DIR/snaps.
headless() {
  local dir="$1" keys="$2"
  shift 2
  mkdir -p "$dir/snaps"
  keep_profile_in "$dir"
  printf '%s' "$keys" > "$dir/keys"
  (cd "$dir" && "$qb" --headless --keys keys --snap-dir snaps --clock "$clock" "$@" > stdout 2> stderr) ||
    fail "headless run in $dir: $(cat "$dir/stderr")"
}

# open_window DIR [OPTIONS]: starts the window program in DIR; sets wid. AUDIO names the
# audio driver (none by default).
open_window() {
  local dir="$1"
  shift
  mkdir -p "$dir"
  keep_profile_in "$dir"
  # The pointer waits in a corner the window does not cover, unless POINTER puts it elsewhere.
  # shellcheck disable=SC2086
  xdotool mousemove ${POINTER:-1279 1023}
  (cd "$dir" && SDL_AUDIODRIVER="${AUDIO:-none}" exec "$qb" --window --clock "$clock" "$@" > stdout 2> stderr) &
  qb_pid=$!
  wid="$(timeout "$patience" xdotool search --sync --onlyvisible --name "Quillbrook's Fishin' Predictions" | head -1)"
  [[ -n "$wid" ]] || { fail "no window appeared: $(cat "$dir/stderr")"; return 1; }
  timeout "$patience" xdotool windowfocus --sync "$wid"
}

# shows NAME REFERENCE [--mono] [--panel LINES]: waits for the window to show the reference (a
# text snapshot base or a PPM picture), and beside it the panel's lines.
shows() {
  local name="$1" ref="$2"
  local shot="$work/shot.ppm"
  for _ in $(seq $((patience * 10))); do
    xwd -id "$wid" -silent | convert xwd:- "$shot" 2>/dev/null &&
      "$compare" "${@:3}" "$shot" "$ref" > "$work/diff" && return 0
    sleep 0.1
  done
  fail "$name: $(cat "$work/diff")"
  return 1
}

keys() { timeout "$patience" xdotool key --delay 20 "$@"; }

# point_px X Y [click]: the pointer to the middle of a pixel of the PC screen's 640x200 (the
# mouse driver's), which the window shows at 4:3 with the panel's place beside it when it is wide
# enough for both, the two centred; then a left click there.
point_px() {
  local geometry w h sw sh pw left
  geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  read -r w h <<<"$geometry"
  sh=$((h < w * 3 / 4 ? h : w * 3 / 4))
  sw=$((w < sh * 4 / 3 ? w : sh * 4 / 3))
  pw=$((sh * 288 / 480))
  left=$(((w - sw) / 2))
  ((sw + pw <= w)) && left=$(((w - sw - pw) / 2))
  xdotool mousemove --window "$wid" $((left + (2 * $1 + 1) * sw / 1280)) \
    $(((h - sh) / 2 + (2 * $2 + 1) * sh / 400))
  [[ "${3:-}" == click ]] && xdotool click 1
  return 0
}
# point COL ROW [click]: the same at the middle of a text cell.
point() { point_px $((8 * $1 + 4)) $((8 * $2 + 4)) "${3:-}"; }

# panel_of DATE FILE: the panel `best` has for the chosen place (Addison, the first place) on
# DATE at the menus, written to FILE.
panel_of() {
  {
    printf 'Best time (rating)\n\nAddison\n'
    day_heading "$1"
    (cd "$work" && "$qb" best --place Addison --date "$1" --times hm) |
      sort -t$'\t' -k5,5nr -s | head -1 | period_lines
  } >"$2"
}
# chart_panel_of DATE FILE: the panel beside the chart of DATE: its best periods and the next day's.
chart_panel_of() {
  {
    printf 'Best times (rating)\n'
    for day in "$1" "$(date -d "$1 + 1 day" +%F)"; do
      printf '\n'
      day_heading "$day"
      (cd "$work" && "$qb" best --place Addison --date "$day" --times hm) | period_lines
    done
  } >"$2"
}
day_heading() {  # DATE: "Tue Mar 15  **", the stars as `best` gives them
  local stars
  stars=$(cd "$work" && "$qb" best --place Addison --date "$1" --times hm | head -1 | cut -f6)
  printf '%s  %s\n' "$(date -d "$1" '+%a %b %e')" "$(printf '%*s' "${stars:-0}" '' | tr ' ' '*')"
}
period_lines() {  # best's lines on stdin as the panel shows them; none: " none above 50"
  awk -F'\t' '{ print " " $2 "-" $4 " " $5; print " peak " $3 " " $7; n++ }
    END { if (!n) print " none above 50" }'
}

# close_and_wait DIR [--destroy | --ended | --signal SIG | --server-killed PID]: closes the
# window as a desktop's close button does, or destroys it from outside, or waits for a program
# that ends by itself, or sends it a signal, or kills its X server; either way it must end with
# status 0 and leave a profile. With the server gone it must end within a few seconds, not wait
# or spin on the dead connection.
close_and_wait() {
  local dir="$1" status waits=$((patience * 10))
  case "${2:-}" in
    --destroy) xdotool windowclose "$wid" ;;
    --ended) ;;
    --signal) kill "-$3" "$qb_pid" ;;
    --server-killed) kill -9 "$3"; wait "$3" 2>/dev/null; waits=50 ;;
    *) "$close_window" "$wid" ;;
  esac
  for _ in $(seq "$waits"); do kill -0 "$qb_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$qb_pid" 2>/dev/null; then
    fail "the program did not end (${2:-closing its window})"
    kill "$qb_pid"
  fi
  wait "$qb_pid"
  status=$?
  qb_pid=""
  [[ $status == 0 ]] || fail "closing the window ${2:-} ended the program with status $status: $(cat "$dir/stderr")"
  [[ -s "$dir/userpro.fil" ]] || fail "closing the window ${2:-} left no profile"
  [[ ! -s "$dir/stderr" ]] || fail "the window program wrote on stderr: $(head -3 "$dir/stderr")"
}

# The text screens and the VGA chart, then a close. The printer chosen on the way shows that
# the profile is written at the end. Then reopened on that profile, resized wide and then tall.
scenario_menus() {
  headless "$work/h" '<Snap menu>F<Snap printer>B<Snap ports>B<Snap chosen>B<Snap months>A123<Snap day><Esc><Esc>C<Snap chart><Esc><Snap back>'
  h="$work/h/snaps"
  convert "$h/chart.png" "$work/chart-vga.ppm"
  local today
  today=$(date -d "@$clock" +%F)
  panel_of "$today" "$work/menu.panel"
  chart_panel_of "$today" "$work/chart.panel"
  if AUDIO=alsa open_window "$work/w"; then
    shows "main menu" "$h/menu" --panel "$work/menu.panel"
    keys F && shows "printer dialog" "$h/printer"
    keys B && shows "port menu" "$h/ports"
    keys B && shows "menu with the new printer" "$h/chosen"
    keys B && shows "month menu" "$h/months"
    keys A 1 2 3 && shows "January calendar and day field" "$h/day"
    keys Escape Escape C && shows "VGA chart" "$work/chart-vga.ppm" --panel "$work/chart.panel"
    keys Escape && shows "menu after the chart" "$h/back"
    close_and_wait "$work/w"
    cmp -s "$work/h/userpro.fil" "$work/w/userpro.fil" ||
      fail "the profile written on closing the window differs from the one a key script leaves"
  fi
  cp "$work/w/userpro.fil" "$work/h/userpro.fil"
  headless "$work/h" '<Snap again>'
  if open_window "$work/w"; then
    shows "reopened main menu" "$h/again"
    timeout "$patience" xdotool windowsize --sync "$wid" 1000 600 && shows "menu in a wide window" "$h/again"
    # Up to the top first: a window reaching beyond the screen's bottom would be cut in the shot.
    timeout "$patience" xdotool windowmove --sync "$wid" 0 0
    timeout "$patience" xdotool windowsize --sync "$wid" 700 900 && shows "menu in a tall window" "$h/again"
    close_and_wait "$work/w"
  fi
}

# A pointer resting where the window opens, over another item of the main menu (the middle of
# the screen), takes nothing: the menu opens with the highlight the program chooses.
scenario_resting_pointer() {
  headless "$work/h" '<Snap menu>'
  if POINTER="640 512" open_window "$work/rest"; then
    shows "main menu under a resting pointer" "$work/h/snaps/menu"
    # The desktop ties the window to its entry by its class, and shows its icon.
    local class
    class="$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")"
    [[ -n "$class" && "$(xprop -id "$wid" WM_CLASS)" == *"\"$class\""* ]] ||
      fail "WM_CLASS $(xprop -id "$wid" WM_CLASS) is not the desktop entry's StartupWMClass '$class'"
    xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no icon"
    close_and_wait "$work/rest"
  fi
}

# The keyboard: editing keys and Alt-letters in the search field, arrows in the lists, and
# Ctrl-C at a menu, which ends the program as Quit does.
scenario_keys() {
  headless "$work/k" 'DAbc<Left><Left><Del><Ins>x<Right><Bksp>!<Ctrl-Left>Q<Ctrl-Right>z<Snap typed><Alt-X>Mil<Alt-D><Snap restored><Alt-X>Bar<Enter><Snap found><Down><PgDn><Snap down><Esc><Snap back>B<Down><Down><End><Up><Snap months>'
  if open_window "$work/w-keys"; then
    k="$work/k/snaps"
    keys D A b c Left Left Delete Insert x Right BackSpace exclam ctrl+Left Q ctrl+Right z && shows "typed" "$k/typed"
    keys alt+x M i l alt+d && shows "Alt-X and Alt-D" "$k/restored"
    keys alt+x B a r Return && shows "search results" "$k/found"
    keys Down Next && shows "Down and PgDn" "$k/down"
    keys Escape && shows "menu after the search" "$k/back"
    keys B Down Down End Up && shows "arrows in the month menu" "$k/months"
    keys ctrl+c
    close_and_wait "$work/w-keys" --ended
  fi
}

# The mouse points: a move over a menu item highlights it, a click beside the menu does
# nothing, a click on an item picks it, a click on a calendar day takes that day.
scenario_mouse() {
  headless "$work/m" '<MouseAt 30 12><Snap hover><MouseAt 5 12><MouseLeft><MouseAt 30 9><MouseLeft><Snap calendar><MouseAt 54 17><MouseLeft><Snap picked>'
  if open_window "$work/w-mouse"; then
    m="$work/m/snaps"
    point 30 12 && shows "highlight under the pointer" "$m/hover"
    point 5 12 click
    point 30 9 click && shows "date dialog from a click on its item" "$m/calendar"
    point 54 17 click && shows "the day clicked on the calendar" "$m/picked"
    close_and_wait "$work/w-mouse"
  fi
  # On the chart the time cursor goes to the column under the pointer, with its time.
  xdotool mousemove 1279 1023
  headless "$work/mc" 'C<MouseAt 40 12><Snap pointed><MouseAt 0 5><Snap edge>'
  convert "$work/mc/snaps/pointed.png" "$work/pointed.ppm"
  convert "$work/mc/snaps/edge.png" "$work/edge.ppm"
  if open_window "$work/w-chart-mouse"; then
    keys C && sleep 1 && point_px 320 96 && shows "the cursor at the pointer's column" "$work/pointed.ppm"
    point_px 0 40 && shows "the cursor held at the chart's first column" "$work/edge.ppm"
    close_and_wait "$work/w-chart-mouse"
  fi
}

# ADAPTER: the chart on another adapter, left with Ctrl-Break on EGA; the CGA window destroyed
# from outside.
chart_on() {
  adapter=$1
  headless "$work/$adapter" 'C<Snap chart><Ctrl-Break><Snap after_break>' --adapter "$adapter"
  convert "$work/$adapter/snaps/chart.png" "$work/chart-$adapter.ppm"
  if open_window "$work/w-$adapter" --adapter "$adapter"; then
    keys C && shows "$adapter chart" "$work/chart-$adapter.ppm"
    if [[ $adapter == ega ]]; then
      keys ctrl+Pause && shows "menu after Ctrl-Break in the chart" "$work/$adapter/snaps/after_break"
      close_and_wait "$work/w-$adapter"
    else
      close_and_wait "$work/w-$adapter" --destroy
    fi
  fi
}
scenario_ega() { chart_on ega; }
scenario_cga() { chart_on cga; }

# The menu on a monochrome screen.
scenario_mono() {
  headless "$work/mono" '<Snap menu>' --mono
  if open_window "$work/w-mono" --mono; then
    shows "monochrome menu" "$work/mono/snaps/menu" --mono
    close_and_wait "$work/w-mono"
  fi
}

# A hang-up (the terminal the window was started from closed) ends it as a close does, also
# while a print waits for a command that never ends: the command is ended, the printer chosen
# in the run saved.
scenario_hang_up() {
  headless "$work/hup" 'FBAC<Snap chart>'
  convert "$work/hup/snaps/chart.png" "$work/chart-hup.ppm"
  local spooler="sleep 1004.$$"
  if QUILLBROOK_LPT1="|$spooler" open_window "$work/w-hup"; then
    keys F B A C && shows "chart before the hang-up" "$work/chart-hup.ppm"
    keys P
    for _ in $(seq $((patience * 10))); do pgrep -f "^$spooler$" > /dev/null && break; sleep 0.1; done
    pgrep -f "^$spooler$" > /dev/null || fail "the print command did not start"
    close_and_wait "$work/w-hup" --signal HUP
    pgrep -f "^$spooler$" > /dev/null && fail "the print command was left running"
    cmp -s "$work/hup/userpro.fil" "$work/w-hup/userpro.fil" ||
      fail "the profile written on a hang-up differs from the one a key script leaves"
  fi
}

# The X server killed under the window (as a logout or a lost ssh tunnel takes it away) after
# a new printer was chosen: that printer is in the profile.
scenario_lost_server() {
  headless "$work/lost" 'FBB<Snap chosen>'
  main_display=$DISPLAY
  start_xvfb lost
  lost_xvfb_pid=$xvfb_started
  if open_window "$work/w-lost"; then
    keys F B B && shows "menu with the new printer before the server is killed" "$work/lost/snaps/chosen"
    close_and_wait "$work/w-lost" --server-killed "$lost_xvfb_pid"
    lost_xvfb_pid=""
    cmp -s "$work/lost/userpro.fil" "$work/w-lost/userpro.fil" ||
      fail "the profile written when the X server went away differs from the one a key script leaves"
  fi
  export DISPLAY=$main_display
}

# No display at all.
scenario_no_display() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$qb" --window > nodisplay.out 2> nodisplay.err)
  status=$?
  [[ $status == 2 ]] || fail "without a display --window exits $status, not 2"
  [[ $(wc -l < "$work/nodisplay.err") == 1 && ! -s "$work/nodisplay.out" ]] ||
    fail "without a display --window should print one line: $(cat "$work/nodisplay.err" "$work/nodisplay.out")"
}

declare -F "scenario_$scenario" >/dev/null || { echo "no scenario '$scenario'"; exit 2; }
if [[ $scenario != no_display ]]; then
  start_xvfb xvfb
  xvfb_pid=$xvfb_started
fi
"scenario_$scenario"
[[ $failed == 0 ]] && echo "scenario $scenario passed"
exit $failed
