# What the tmux checks share, sourced after they set `golden` (the golden folder) and `prefix`
# (the start of the names of actual screens left behind), which only expect_screen uses: a
# scratch folder `work` removed at the end, the tmux server at `sock`, the failure count, and
# the screen checks.
work=$(mktemp -d)
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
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

# Runs the scenario named, a function scenario_NAME of the sourcing script, and ends with its
# verdict; each scenario is a test of its own, so that they run side by side.
run_scenario() {
  declare -F "scenario_$1" >/dev/null || { echo "no scenario '$1'"; exit 2; }
  "scenario_$1"
  [ "$failures" = 0 ] && echo "scenario $1 passed"
  exit $((failures > 0))
}

# Runs the command given until it succeeds; false once the patience is spent.
eventually() {
  for _ in $(seq "$patience"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

screen_has() { screen | grep -qF -- "$1"; }

# Waits for a line of the screen to contain $1.
wait_for() { eventually screen_has "$1"; }

expect_line() {  # TEXT WHAT
  wait_for "$1" || { fail "$2: no line with '$1'"; screen; }
}

pane_shows() { [ "$(tm display -p "$1")" = "$2" ]; }

expect_flags() {  # TMUX_FORMAT VALUE WHAT: the pane's format comes to show VALUE
  eventually pane_shows "$1" "$2" || fail "$3: $1 is $(tm display -p "$1"), not $2"
}

# The screen is the same in two looks a tenth of a second apart (only for writing golden files:
# a check waits for what it expects).
screen_settled() {
  local before
  before=$(screen)
  sleep 0.1
  [ "$(screen)" = "$before" ]
}

screen_equals() { screen >"$2" && cmp -s "$1" "$2"; }  # GOLDEN ACTUAL: leaves the screen in ACTUAL

expect_screen() {  # NAME: the screen comes to equal GOLDEN_DIR/NAME.txt
  local actual="$PWD/${prefix}_$1.actual.txt"
  if [ "${QB_UPDATE_GOLDEN:-0}" = 1 ]; then
    eventually screen_settled
    screen >"$golden/$1.txt"
    return
  fi
  eventually screen_equals "$golden/$1.txt" "$actual" && { rm -f "$actual"; return; }
  diff -u "$golden/$1.txt" "$actual"
  fail "screen $1 differs (actual in $actual)"
}
