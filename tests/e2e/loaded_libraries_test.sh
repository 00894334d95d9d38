#!/bin/bash
# The window's libraries (SDL2, X11, Wayland, sound) and ncurses must not be loaded where they are
# not used: the batch commands, a headless run, --version; nor the window's in the terminal; nor
# the web server's HTTP library anywhere but in quillbrook-serve.
# The dynamic loader lists every library it maps, at start and by dlopen.
#
#   loaded_libraries_test.sh QUILLBROOK KEY_SCRIPT
set -u
qb=$(readlink -f "$1")
keys=$(readlink -f "$2")
source "$(dirname "$0")/../frontend/terminal/tmux_support.sh"
window_libs='lib(SDL2|X11|xcb|wayland|decor|asound|pulse|sndfile|gbm|drm)'
terminal_libs='lib(ncurses|tinfo)'
http_libs='lib(microhttpd|gnutls)'

# check NAME FORBIDDEN: no library the loader mapped in run NAME (its lists $work/NAME.*) matches
check() {
  local name=$1 forbidden=$2 found
  if ! ls "$work/$name".* >/dev/null 2>&1; then
    echo "FAIL: $name: the loader wrote no list"
    failures=$((failures + 1))
    return
  fi
  found=$(grep -ohE 'init: [^ ]+|file=[^ ]+' "$work/$name".* | grep -E "$forbidden" | sort -u)
  if [[ -n $found ]]; then
    echo "FAIL: $name loads:"
    echo "$found"
    failures=$((failures + 1))
  fi
}

run() {  # run NAME ARGS...: one run with the loader's list written to $work/NAME.PID
  local name=$1
  shift
  (cd "$work" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/$name" "$qb" "$@" >/dev/null 2>&1)
  check "$name" "$window_libs|$terminal_libs|$http_libs"
}

run version --version
run events events --place Montpelier --from 01-01 --to 12-31
run chart chart --place Montpelier --date 05-21 --png "$work/chart.png"
run print print --place Montpelier --date 05-21 --printer 100 --out "$work/print.prn"
run headless --headless --keys "$keys" --snap-dir "$work"

# The terminal: the program at its main menu in a detached tmux, then Ctrl-C (it quits there).
if command -v tmux >/dev/null; then
  tm new-session -d -x 80 -y 25 \
    "cd '$work' && LD_DEBUG=libs LD_DEBUG_OUTPUT='$work/terminal' TERM=xterm '$qb'; sleep 60"
  menu_drawn() { screen 2>/dev/null | grep -qF "Graphically display the predictions"; }
  eventually menu_drawn || fail "the terminal run showed no main menu"
  tm send-keys C-c
  check terminal "$window_libs|$http_libs"
fi

((failures == 0)) && echo "PASS"
exit $((failures > 0))
