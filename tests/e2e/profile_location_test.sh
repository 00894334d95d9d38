#!/usr/bin/env bash
# Where the interactive program keeps its profile: in the settings folder of the user
# ($XDG_CONFIG_HOME/quillbrook, else ~/.config/quillbrook), made on first use for the user alone;
# a profile in the current folder is still the one used; --profile FILE wins over both; and when
# no profile can be made, or the one there is read-only, the message names it in full and says
# how to choose another.
#   profile_location_test.sh QUILLBROOK
set -u
bin="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset XDG_CONFIG_HOME
export TZ=EST5EDT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
printf 'FBB' > "$work/printer.keys"  # printer model 1 on LPT2: the profile shows it was written

# run DIR HOME [OPTIONS]: the printer keys run headless from DIR with that home folder.
run() {
  local dir="$1" home="$2"
  shift 2
  mkdir -p "$dir"
  (cd "$dir" && HOME="$home" "$bin" --headless --keys "$work/printer.keys" --snap-dir . \
     --clock 763750800 "$@" > "$work/out" 2> "$work/err")
}
written() { [[ $(head -1 "$1" 2>/dev/null) == "A A A   1 LPT2 "* ]]; }

# The settings folder, made with mode 0700 (and ~/.config with it), from any folder.
mkdir -p "$work/home1"
run "$work/a" "$work/home1" || fail "first run: status $?: $(cat "$work/err")"
written "$work/home1/.config/quillbrook/userpro.fil" || fail "no profile in ~/.config/quillbrook"
[[ $(stat -c %a "$work/home1/.config/quillbrook") == 700 ]] ||
  fail "the settings folder has mode $(stat -c %a "$work/home1/.config/quillbrook")"
[[ -e "$work/a/userpro.fil" ]] && fail "the profile was written in the current folder"
# ... and read from another folder: a run that changes nothing keeps that printer.
printf '<Esc>' > "$work/quit.keys"
mkdir -p "$work/b"
(cd "$work/b" && HOME="$work/home1" "$bin" --headless --keys "$work/quit.keys" --clock 763750800) ||
  fail "second run: status $?"
written "$work/home1/.config/quillbrook/userpro.fil" || fail "the second run did not read the profile"

# XDG_CONFIG_HOME, when it is an absolute path, names the folder; a relative one is ignored.
mkdir -p "$work/home2"
XDG_CONFIG_HOME="$work/xdg/not/yet" run "$work/c" "$work/home2" || fail "XDG run: status $?"
written "$work/xdg/not/yet/quillbrook/userpro.fil" || fail "no profile in \$XDG_CONFIG_HOME/quillbrook"
[[ $(stat -c %a "$work/xdg/not") == 700 ]] || fail "a folder made on the way has mode $(stat -c %a "$work/xdg/not")"
XDG_CONFIG_HOME=relative run "$work/c2" "$work/home2" || fail "relative XDG run: status $?"
written "$work/home2/.config/quillbrook/userpro.fil" || fail "a relative XDG_CONFIG_HOME was used"
[[ -e "$work/c2/relative" ]] && fail "a relative XDG_CONFIG_HOME made a folder"

# A profile in the current folder is the one used, read and written there; each edition's own.
mkdir -p "$work/trip" "$work/home3"
: > "$work/trip/userpro.fil"
run "$work/trip" "$work/home3" || fail "trip run: status $?"
written "$work/trip/userpro.fil" || fail "the current folder's profile was not written"
[[ -e "$work/home3/.config/quillbrook" ]] && fail "a run with a profile at hand made the settings folder"
run "$work/trip" "$work/home3" --edition nh || fail "trip run, nh: status $?"
written "$work/home3/.config/quillbrook/userpro-nh.fil" ||
  fail "New Hampshire's profile, not in the current folder, is not in the settings folder"

# --profile FILE wins over both.
run "$work/trip" "$work/home3" --profile "$work/mine.fil" || fail "--profile run: status $?"
written "$work/mine.fil" || fail "--profile's file was not written"

# No profile can be made (the home folder is a file): status 1, the full path, then the hint.
: > "$work/not-a-folder"
run "$work/d" "$work/not-a-folder"
status=$?
[[ $status == 1 ]] || fail "no profile possible: status $status"
want="Sorry, couldn't create a file named \"$work/not-a-folder/.config/quillbrook/userpro.fil\"!"
[[ $(head -1 "$work/out") == "$want" ]] || fail "no profile possible: $(head -1 "$work/out")"
[[ $(sed -n 2p "$work/out") == *"--profile FILE"* ]] || fail "no hint of --profile: $(cat "$work/out")"

# A read-only profile (chmod 400) in a writable folder is refused as an unwritable place is:
# status 1, the full path and the hint, the file as it was and nothing new beside it; so is one
# reached through a link. Run as this user, or as nobody when that is root (root may write it).
lock_user=()
if [[ $(id -u) != 0 ]]; then
  lock_user=(env)
elif command -v setpriv > /dev/null; then
  lock_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env)
fi
if ((${#lock_user[@]})); then
  chmod 755 "$work"
  chmod 644 "$work/printer.keys"
  mkdir -p "$work/locked" "$work/lockhome"
  kept=$'A A A  46 LPT1        LAT    LON  TimeZone \n........NAME........ ##,## ###,## ##'
  printf '%s\n' "$kept" > "$work/locked/userpro.fil"
  ln -s userpro.fil "$work/locked/link.fil"
  [[ $(id -u) == 0 ]] && chown -hR nobody "$work/locked" "$work/lockhome"
  chmod 400 "$work/locked/userpro.fil"
  before="$(ls -la "$work/locked")"
  # case: folder to start from | --profile's file ("" for none) | the path the message names
  while IFS='|' read -r from file named; do
    (cd "$from" && "${lock_user[@]}" HOME="$work/lockhome" "$bin" --headless \
       --keys "$work/printer.keys" --clock 763750800 ${file:+--profile "$file"} > "$work/out" 2>&1)
    status=$?
    what="a read-only profile from $from ${file:+--profile $file}"
    [[ $status == 1 ]] || fail "$what: status $status"
    [[ $(head -1 "$work/out") == "Sorry, couldn't create a file named \"$named\"!" ]] ||
      fail "$what: $(cat "$work/out")"
    [[ $(sed -n 2p "$work/out") == *"--profile FILE"* ]] || fail "$what: no hint of --profile"
    [[ $(cat "$work/locked/userpro.fil") == "$kept" ]] || fail "$what: the profile changed"
    [[ $(ls -la "$work/locked") == "$before" ]] || fail "$what: the folder changed: $(ls -la "$work/locked")"
  done << CASES
$work/locked||$work/locked/userpro.fil
$work|$work/locked/userpro.fil|$work/locked/userpro.fil
$work|$work/locked/link.fil|$work/locked/link.fil
CASES
  # Root may write any file, as the kernel lets it: its read-only profile is saved as before.
  if [[ $(id -u) == 0 ]]; then
    run "$work" "$work/lockhome" --profile "$work/locked/userpro.fil" || fail "root's read-only profile: status $?"
    written "$work/locked/userpro.fil" || fail "root's read-only profile was not written"
  fi
fi

# A folder the user cannot write, as the home folder or /usr is to a menu's start: no matter,
# the profile is in the settings folder; a profile kept in such a folder cannot be replaced, and
# the message names it in full. Needs root, to run as another user; skipped otherwise.
if [[ $(id -u) == 0 ]] && command -v setpriv > /dev/null; then
  as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
  chmod 755 "$work"
  mkdir -p "$work/readonly" "$work/nobody"
  chown nobody "$work/nobody"
  chmod 644 "$work/printer.keys"
  chmod 555 "$work/readonly"
  (cd "$work/readonly" && as_nobody env HOME="$work/nobody" "$bin" --headless \
     --keys "$work/printer.keys" --clock 763750800 > "$work/out" 2>&1) ||
    fail "an unwritable current folder: status $?: $(cat "$work/out")"
  written "$work/nobody/.config/quillbrook/userpro.fil" ||
    fail "from an unwritable folder, no profile in the settings folder"
  chmod 755 "$work/readonly" && : > "$work/readonly/userpro.fil" && chmod 555 "$work/readonly"
  (cd "$work/readonly" && as_nobody env HOME="$work/nobody" "$bin" --headless \
     --keys "$work/printer.keys" --clock 763750800 > "$work/out" 2>&1)
  status=$?
  [[ $status == 1 && $(head -1 "$work/out") == *"\"$work/readonly/userpro.fil\""* ]] ||
    fail "a profile in an unwritable folder: status $status, $(cat "$work/out")"
  chmod 755 "$work/readonly"
fi

# The batch commands find the special places of the profile the interactive program would use
# (the settings folder's here, from any folder), or of --profile FILE; they give the same
# events as the place's position does.
mkdir -p "$work/home4/.config/quillbrook" "$work/e"
profile='A A A  46 LPT1        LAT    LON  TimeZone \n........NAME........ ##,## ###,## ##\n'
printf "$profile%s\n%s\n" "Lake Willoughby      44,44  72,04  5" "Barton               44,45  72,10  5" \
  > "$work/home4/.config/quillbrook/userpro.fil"
cd "$work/e" || exit 1
export HOME="$work/home4"
for command in events best "chart --png lake.png" "print --printer 46 --out lake.prn"; do
  # shellcheck disable=SC2086
  "$bin" $command --place "lake willoughby" --date 1994-05-21 > /dev/null 2> "$work/err" ||
    fail "$command --place of a special place: $(cat "$work/err")"
done
"$bin" events --place "Lake Willoughby" --date 1994-05-21 > "$work/by-name"
"$bin" events --at 4444,7204 --date 1994-05-21 > "$work/by-position"
cmp -s "$work/by-name" "$work/by-position" || fail "the special place's events are not its position's"
"$bin" events --place Barton --date 1994-05-21 > /dev/null 2> "$work/err" &&
  fail "a name of both the database and the profile was taken"
grep -qF 'Barton, Orleans A-G; Barton, Special' "$work/err" || fail "ambiguous name: $(cat "$work/err")"
"$bin" events --place "Barton, Special" --date 1994-05-21 > "$work/special" || fail "Barton, Special"
"$bin" events --at 4445,7210 --date 1994-05-21 | cmp -s - "$work/special" ||
  fail "\"Barton, Special\" is not the special place"
cp "$work/home4/.config/quillbrook/userpro.fil" "$work/mine.fil"
HOME="$work/home1" "$bin" events --place "Lake Willoughby" --date 1994-05-21 > /dev/null 2>&1 &&
  fail "another home's profile was read"
HOME="$work/home1" "$bin" --profile "$work/mine.fil" events --place "Lake Willoughby" \
  --date 1994-05-21 > /dev/null || fail "--profile before the command: the special place not found"
"$bin" events --profile "$work/none.fil" --place Barton --date 1994-05-21 > /dev/null 2> "$work/err" &&
  fail "a --profile that is not there was taken"
[[ $(cat "$work/err") == "quillbrook events: cannot read the profile '$work/none.fil'"* ]] ||
  fail "a missing --profile: $(cat "$work/err")"
exit $failed
