# What the tmux checks share, sourced after they set `golden` (the golden folder) and `prefix`
# (the start of the names of actual screens left behind): a scratch folder `work` removed at
# the end, the tmux server at `sock`, the failure count, and the screen checks.
work=$(mktemp -d)
sock=$work/tmux0.sock
failures=0
# How long a check waits for the screen to come to what it expects, in tenths of a second:
# generous, for a loaded machine; only a failing check waits it out.
patience=300

tm() { tmux -S "$sock" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

screen() { tm capture-pane -p; }

# Waits for a line of the screen to contain $1.
wait_for() {
  for _ in $(seq "$patience"); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

expect_line() {  # TEXT WHAT
  wait_for "$1" || { fail "$2: no line with '$1'"; screen; }
}

expect_screen() {  # NAME: the screen comes to equal GOLDEN_DIR/NAME.txt
  local actual="$PWD/${prefix}_$1.actual.txt"
  if [ "${QB_UPDATE_GOLDEN:-0}" = 1 ]; then
    sleep 1
    screen >"$golden/$1.txt"
    return
  fi
  for _ in $(seq "$patience"); do
    screen >"$actual"
    cmp -s "$golden/$1.txt" "$actual" && { rm -f "$actual"; return; }
    sleep 0.1
  done
  diff -u "$golden/$1.txt" "$actual"
  fail "screen $1 differs (actual in $actual)"
}
