#!/usr/bin/env bash
# Each edition reads and writes its own profile and names its own places: a run of one edition
# leaves another's profile untouched, and the batch commands look a name up in the edition given.
#   editions_test.sh QUILLBROOK
set -u
bin="$1"
cases="$(cd "$(dirname "$0")" && pwd)/cases"
work="$(mktemp -d)"
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export TZ=EST5EDT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Vermont's profile in the current folder, which it is read from and written to; the others have
# none there, so theirs are made in the settings folder.
printf 'B C D  46 LPT1        LAT    LON  TimeZone \n........NAME........ ##,## ###,## ##\n' > userpro.fil
cp userpro.fil vermont-before
printf "A<Down><Enter>" > pick.keys  # the picker, the next place: the selection changes
for e in nh ct ri; do
  "$bin" --headless --keys pick.keys --snap-dir . --clock 763750800 --edition "$e" > /dev/null ||
    fail "$e run ended with status $?"
  [[ -f "$HOME/.config/quillbrook/userpro-$e.fil" ]] || fail "$e wrote no userpro-$e.fil"
done
cmp -s userpro.fil vermont-before || fail "another edition changed Vermont's profile"
"$bin" --headless --keys pick.keys --snap-dir . --clock 763750800 > /dev/null
cmp -s userpro.fil vermont-before && fail "Vermont's run did not write its own profile"

# A Vermont profile opened by another edition cannot keep its places or selection there: the
# run says so in one line and keeps the old file as NAME.bak, once.
cp "$cases/places_special_delete.profile" vermont.fil
cp vermont.fil vermont-before
: > none.keys
"$bin" --headless --keys none.keys --edition ri --profile vermont.fil > out 2> err ||
  fail "a Vermont profile in Rhode Island: status $?"
[[ $(cat err) == "quillbrook: $work/vermont.fil did not load whole: its earlier content is kept in $work/vermont.fil.bak" ]] ||
  fail "a Vermont profile in Rhode Island: $(cat err)"
cmp -s vermont.fil.bak vermont-before || fail "the .bak does not hold the Vermont profile"
"$bin" --headless --keys none.keys --edition ri --profile vermont.fil > out 2> err
[[ ! -s err ]] && cmp -s vermont.fil.bak vermont-before ||
  fail "the profile saved by Rhode Island did not load whole there: $(cat err)"

first_line() { "$@" 2>&1 | head -n 1; }
expect_line() {  # expect_line WHAT EXPECTED COMMAND...
  local what="$1" want="$2"; shift 2
  local got; got="$("$@" 2>&1)"
  [[ "$got" == "$want" ]] || fail "$what: got '$got', want '$want'"
}
expect_line "version" "quillbrook 1.0.0 (Connecticut edition, release 'H')" first_line "$bin" --edition ct --version
"$bin" events --edition nh --place "Center Barnstead" --date 1994-05-21 > /dev/null ||
  fail "events finds no Center Barnstead in New Hampshire"
"$bin" events --place "Center Barnstead" --date 1994-05-21 > /dev/null 2>&1 &&
  fail "Vermont's events found New Hampshire's Center Barnstead"
"$bin" events --edition ri --place Montpelier --date 1994-05-21 > /dev/null 2>&1 &&
  fail "Rhode Island's events found Montpelier"
expect_line "unknown edition" "quillbrook events: unknown edition 'ma' (vt, nh, ct or ri)" \
  first_line "$bin" events --edition ma --place Montpelier --date 05-21
"$bin" chart --edition ct --place Mystic --date 1994-05-21 --png mystic.png > /dev/null &&
  [[ -s mystic.png ]] || fail "no chart of Mystic, Connecticut"
exit $failed
