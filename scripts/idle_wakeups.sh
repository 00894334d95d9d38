#!/usr/bin/env bash
# How often an idle quillbrook wakes: the program at its main menu (and, with --field, in the
# place search field, where the cursor blinks) in a detached tmux and in a window under Xvfb,
# its voluntary context switches (all threads, from /proc) and CPU time over SECONDS.
# Usage: scripts/idle_wakeups.sh [--field] [QUILLBROOK] [SECONDS]   (needs tmux, Xvfb, xdotool)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
key=""
if [[ ${1:-} == --field ]]; then
  key=d
  shift
fi
qb="$(readlink -f "${1:-$top/build/src/quillbrook}")"
seconds="${2:-20}"
work="$(mktemp -d)"
display=":$((100 + RANDOM % 400))"
xvfb=""
cleanup() {
  tmux -S "$work/tmux" kill-server 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
cpuTicks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
measure() {  # measure NAME PID
  sleep 2
  local s0 c0 s1 c1
  s0=$(switches "$2") c0=$(cpuTicks "$2")
  sleep "$seconds"
  s1=$(switches "$2") c1=$(cpuTicks "$2")
  awk -v n="$1" -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v t="$seconds" -v hz="$(getconf CLK_TCK)" \
    -v th="$(ls /proc/"$2"/task | wc -l)" \
    'BEGIN {printf "%-9s %5.2f wakeups/s  %5.1f ms CPU/s  %d thread(s)\n", n, s / t, c * 1000 / hz / t, th}'
}

cd "$work"
tmux -S "$work/tmux" new-session -d -x 80 -y 25 "TERM=xterm exec '$qb'"
sleep 1
[[ -n $key ]] && tmux -S "$work/tmux" send-keys "$key"
measure terminal "$(tmux -S "$work/tmux" display -p '#{pane_pid}')"
tmux -S "$work/tmux" kill-server

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display "$qb" --window >/dev/null 2>&1 &
window=$!
sleep 1
if [[ -n $key ]]; then
  id=$(DISPLAY=$display xdotool search --sync --pid "$window" | tail -1)
  DISPLAY=$display xdotool windowfocus --sync "$id" key --window "$id" "$key"
fi
measure window "$window"
kill "$window"
