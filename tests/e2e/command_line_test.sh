#!/usr/bin/env bash
# The command line as a user meets it: one-line errors with a hint, each command's own --help,
# the printer list, "-" for standard output, and --profile.
#   command_line_test.sh QUILLBROOK E2E_DIR
set -u
bin="$1" e2e="$2"
work="$(mktemp -d)"
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for args in "--bogus" "evnts" "--year 1989" "--keys" "--headless" "--graphics none"; do
  # shellcheck disable=SC2086
  "$bin" $args > out 2> err
  status=$?
  [[ $status == 2 ]] || fail "quillbrook $args: status $status, not 2"
  [[ -s out ]] && fail "quillbrook $args wrote to standard output"
  [[ $(wc -l < err) == 2 && $(tail -n 1 err) == "Try 'quillbrook --help'." ]] ||
    fail "quillbrook $args: not one line and the hint: $(cat err)"
done

for command in events best month chart print printers; do
  "$bin" "$command" --help > out 2> err || fail "$command --help: status $?"
  [[ $(head -n 1 out) == "Usage: quillbrook $command"* ]] || fail "$command --help: $(head -n 1 out)"
  [[ -s err ]] && fail "$command --help wrote an error: $(cat err)"
done

"$bin" printers > out || fail "printers: status $?"
[[ $(wc -l < out) == 124 ]] || fail "printers: $(wc -l < out) lines, not 124"
grep -q '^ 46  Epson MX-80 ' out || fail "printers: model 46 is not listed by its number"
grep -q '^123  ' out || fail "printers: the last model is missing"

common=(--place Montpelier --date 1994-05-21)

# Common options written before the command word reach the command as if written right after
# it: the same output, status and error (the command's own, for an option it does not take).
# Each case: the options that come first | the command and its own options.
while IFS='|' read -r first rest; do
  eval "before=($first) command=($rest)"
  "$bin" "${before[@]}" "${command[@]}" > out.first 2> err.first
  status_first=$?
  "$bin" "${command[0]}" "${before[@]}" "${command[@]:1}" > out.after 2> err.after
  status_after=$?
  [[ $status_first == "$status_after" ]] && cmp -s out.first out.after && cmp -s err.first err.after ||
    fail "quillbrook $first $rest: status $status_first, not $status_after: $(head -c 300 err.first)"
done <<'CASES'
--edition nh|events --place 'Center Barnstead' --date 1994-05-21
--year 2020 --edition nh|best --place 'Center Barnstead' --date 05-21 --json
--year 2020|events --place Montpelier --date 05-21 --year 2021
--adapter cga --year 1994|chart --place Montpelier --date 05-21 --png -
--edition ct --adapter ega|print --place Mystic --date 1994-05-21 --printer 56 --out -
--mono|events --place Montpelier --date 1994-05-21
--profile mine.fil|chart --place Montpelier --date 1994-05-21 --png -
--edition ri|printers
--edition zz|events --place Montpelier --date 1994-05-21
CASES
# "--option=value" reads as "--option value", for the commands and the interactive run alike.
while read -r line; do
  eval "joined=($line)"
  spaced=()
  for word in "${joined[@]}"; do
    if [[ $word == --*=* ]]; then spaced+=("${word%%=*}" "${word#*=}"); else spaced+=("$word"); fi
  done
  "$bin" "${joined[@]}" > out.joined 2> err.joined
  status_joined=$?
  "$bin" "${spaced[@]}" > out.spaced 2> err.spaced
  status_spaced=$?
  [[ $status_joined == "$status_spaced" ]] && cmp -s out.joined out.spaced &&
    cmp -s err.joined err.spaced && [[ -s out.joined || -s err.joined ]] ||
    fail "quillbrook $line: status $status_joined, not $status_spaced: $(head -c 300 err.joined)"
done <<'CASES'
--edition=nh events --place='Center Barnstead' --date=1994-05-21
best --place=Montpelier --from=05-01 --to=05-03 --year=1994 --times=hm --header
events --at=4416,7235,5 --date=1994-05-21 --json
chart --place=Montpelier --date=1994-05-21 --adapter=ega --png=-
--year=2020 print --place=Mystic --edition=ct --date=05-21 --printer=56 --out=-
--edition=ct --version
--year=1989
--graphics=none
events --place=Montpelier --date=1994-05-21 --times=xx
chart --place=Montpelier --date=1994-05-21 --png=
serve --idle-seconds=x
serve --listen=999.1.1.1:80 --edition=NH
serve --edition=zz
--edition=zz serve
CASES
"$bin" events "${common[@]}" --header=yes > out 2> err
[[ $? == 2 && "$(cat err)" == "quillbrook events: --header takes no value
Try 'quillbrook events --help'." ]] ||
  fail "events --header=yes: $(cat err)"
"$bin" --edition nh events --place 'Center Barnstead' --date 1994-05-21 > out 2> err &&
  [[ -s out && ! -s err ]] || fail "--edition nh before events: $(cat err)"
"$bin" --mono serve > out 2> err
[[ $? == 2 && $(head -n 1 err) == "quillbrook serve: unknown option '--mono'" ]] ||
  fail "--mono before serve is not serve's to refuse: $(cat err)"
"$bin" print "${common[@]}" --printer 56 --out - > stdout.prn || fail "print --out -: status $?"
"$bin" print "${common[@]}" --printer 56 --out file.prn || fail "print --out file: status $?"
[[ -s stdout.prn ]] && cmp -s stdout.prn file.prn || fail "print --out - differs from --out FILE"
# A port whose variable names a command hands it the job; its failure is the job's.
QUILLBROOK_LPT2="|tee $work/spooled.prn" "$bin" print "${common[@]}" --printer 56 --port LPT2 \
  > out || fail "print --port LPT2 through a command: status $?"
cmp -s spooled.prn file.prn || fail "the command's job differs from --out FILE"
[[ -s out ]] && fail "the command's own output reached standard output"
QUILLBROOK_LPT2='|false' "$bin" print "${common[@]}" --printer 56 --port LPT2 2> err
status=$?
[[ $status == 1 && "$(cat err)" == "quillbrook print: false exited with status 1" ]] ||
  fail "a failing command: status $status, $(cat err)"
"$bin" chart "${common[@]}" --png - > stdout.png || fail "chart --png -: status $?"
"$bin" chart "${common[@]}" --png file.png || fail "chart --png file: status $?"
[[ -s stdout.png ]] && cmp -s stdout.png file.png || fail "chart --png - differs from --png FILE"
"$bin" chart "${common[@]}" --png - > /dev/full 2> err && fail "chart --png - to a full disk: status 0"
[[ $(wc -l < err) == 1 && $(cat err) == *": No space left on device" ]] ||
  fail "chart --png - to a full disk: $(cat err)"
# A reader that leaves fails a picture or a job sent to standard output: one line, status 1.
for args in "chart ${common[*]} --png -" "month --place Montpelier --png -" \
  "print ${common[*]} --printer 56 --out -"; do
  # shellcheck disable=SC2086
  status=$(python3 -c 'import os, subprocess, sys
read, write = os.pipe()
os.close(read)  # gone before the program writes
print(subprocess.run(sys.argv[1:], stdout=write).returncode)' "$bin" $args 2> err)
  [[ $status == 1 && $(wc -l < err) == 1 && $(cat err) == *": Broken pipe" ]] ||
    fail "quillbrook $args to a reader that left: status $status, $(cat err)"
done
# A failed write says why.
"$bin" print "${common[@]}" --printer 56 --out /dev/full 2> err
status=$?
[[ $status == 1 && "$(cat err)" == "quillbrook print: cannot write /dev/full: No space left on device" ]] ||
  fail "print --out /dev/full: status $status, $(cat err)"
"$bin" print "${common[@]}" --printer 56 --out - >&- 2> err
status=$?
want="quillbrook print: cannot write standard output: Bad file descriptor"
[[ $status == 1 && "$(cat err)" == "$want" ]] ||
  fail "print --out - without a standard output: status $status, $(cat err)"
# A picture or a job is never written to a terminal, which its bytes would garble.
on_terminal() {  # runs the program with a terminal as its standard output; prints its status
  python3 -c 'import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
while True:
    try:
        if not os.read(fd, 65536): break
    except OSError:
        break
print(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))' "$bin" "$@" 2> err
}
for args in "chart ${common[*]} --png -" "print ${common[*]} --printer 56 --out -"; do
  # shellcheck disable=SC2086
  status="$(on_terminal $args)"
  [[ $status == 2 ]] || fail "quillbrook $args on a terminal: status $status"
done
# Output that cannot all be written is a failure, so that a script never takes a cut-off
# file for a whole one (best --ics > new && mv new calendar.ics), and says why, also when the
# output filled buffers long before the end.
year="--place Montpelier --from 1994-01-01 --to 1994-12-31"
for args in "events ${common[*]}" "best ${common[*]} --ics" "printers" "--help" "--version" \
  "events $year" "best $year --ics"; do
  # shellcheck disable=SC2086
  "$bin" $args > /dev/full 2> err
  status=$?
  [[ $status == 1 && $(wc -l < err) == 1 && $(cat err) == *": No space left on device" ]] ||
    fail "quillbrook $args to a full disk: status $status, $(cat err)"
done

# --profile reads and writes the file it names, and leaves userpro.fil alone.
mkdir own snaps
cp "$e2e/cases/places_profile_settings.profile" own/mine.fil
TZ=EST5EDT "$bin" --headless --keys "$e2e/cases/places_profile_settings.keys" --snap-dir snaps \
  --clock 763750800 --profile own/mine.fil > /dev/null || fail "--profile: status $?"
golden="$e2e/golden/places_profile_settings"
cmp -s snaps/start.txt "$golden/start.txt" || fail "--profile: the profile was not read"
cmp -s own/mine.fil "$golden/userpro.fil" || fail "--profile: the profile was not written"
[[ -e userpro.fil ]] && fail "--profile: userpro.fil was written"
# chart and print take a position as events and best do; the chart names it by itself.
"$bin" chart --at 4416,7235 --date 1994-05-21 --png at.png 2> err && [[ -s at.png ]] ||
  fail "chart --at: $(cat err)"
"$bin" chart --place Montpelier --date 1994-05-21 --png place.png
cmp -s at.png place.png && fail "chart --at drew the place's chart, named as the place"
"$bin" print --at 44.2601,-72.5754 --date 1994-05-21 --printer 46 --out at.prn 2> err &&
  [[ -s at.prn ]] || fail "print --at: $(cat err)"
# Every command's error ends with the hint of its own --help; "help COMMAND" is its --help.
for args in "events --place Montpelier" "best --date 05-21" "chart --place Montpelier --date 05-21" \
            "print --place Nowhere --date 05-21 --printer 46 --out x.prn" "printers --bogus"; do
  # shellcheck disable=SC2086
  "$bin" $args > out 2> err
  status=$? command=${args%% *}
  [[ $status == 2 && $(wc -l < err) == 2 && $(tail -n 1 err) == "Try 'quillbrook $command --help'." ]] ||
    fail "quillbrook $args: not one line and the command's hint: $(cat err)"
done
for command in events best chart print printers; do
  "$bin" help "$command" > out 2> err || fail "help $command: status $?"
  "$bin" "$command" --help | cmp -s - out || fail "help $command is not $command --help"
done
for args in "" "--help" "help"; do
  "$bin" help $args > out && "$bin" --help | cmp -s - out || fail "help $args is not --help"
done
grep -q -- '--window ' out && grep -q -- '--headless ' out || fail "--help lists no --window or --headless"
"$bin" help evnts > out 2> err
[[ $? == 2 && $(tail -n 1 err) == "Try 'quillbrook --help'." ]] || fail "help of no command: $(cat err)"
grep -q "tides or serve$" <(head -n 1 err) || fail "help of no command lists not every command: $(cat err)"
"$bin" evnts 2> err
grep -q "tides, serve or help)$" <(head -n 1 err) || fail "an unknown command lists not every one: $(cat err)"
# COLUMNS or LINES beyond what a terminal can have (ncurses refuses them), or beyond the size the
# terminal reports (32767 x 32767 cells would take gigabytes), describe no terminal: the program
# takes the terminal's own size and runs, in little memory.
quit_on_terminal() {  # ROWS COLS ARGS...: runs the program on a terminal of that size (0 0: one
  # that reports none), quits it with H; prints its status
  python3 -c 'import fcntl, os, pty, struct, sys, termios
pid, fd = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", int(sys.argv[1]), int(sys.argv[2]), 0, 0))
    os.execv(sys.argv[3], sys.argv[3:])
os.read(fd, 65536)  # it has begun to draw
os.write(fd, b"H")
while True:
    try:
        if not os.read(fd, 65536): break
    except OSError:
        break
print(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))' "$1" "$2" "$bin" "${@:3}"
}
for case in "25 80 40000 99999" "25 80 32767 32767" "0 0 32767 32767" "0 0 40000 99999"; do
  read -r rows cols columns lines <<< "$case"
  rm -f sizes.fil
  # 4 GB of address space at most (a sanitizer's build reserves far more for itself)
  status=$({ [[ -n ${ASAN_OPTIONS:-} ]] || ulimit -v 4000000; } &&
    COLUMNS=$columns LINES=$lines TERM=xterm quit_on_terminal "$rows" "$cols" --profile sizes.fil)
  [[ $status == 0 && -s sizes.fil ]] ||
    fail "COLUMNS=$columns LINES=$lines on a terminal of $cols x $rows: status $status"
done

# A file larger than 1 MB is no profile: the run does not start, says so in one line, and
# leaves the file as it is.
head -c 2000000 /dev/zero | tr '\0' '\n' > big.fil
cp big.fil big-before
printf 'H' > quit.keys
"$bin" --headless --keys quit.keys --profile big.fil > out 2> err
status=$?
[[ $status == 1 && ! -s out && $(wc -l < err) == 1 ]] && grep -q "big.fil is not read (larger than 1 MB)" err ||
  fail "a profile larger than 1 MB: status $status, $(cat out err)"
cmp -s big.fil big-before || fail "a profile larger than 1 MB was replaced"

# The editions' codes as the states write them; --version names the licence.
"$bin" events --edition NH --place 'Center Barnstead' --date 1994-05-21 > out 2> err ||
  fail "--edition NH: $(cat err)"
"$bin" --version | grep -q "MIT License" || fail "--version names no licence"
exit $failed
