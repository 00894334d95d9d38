#!/usr/bin/env bash
# Printing to an output that stalls or goes away never costs the run: 'P' on the chart with a
# print command that never ends, or a pipe whose reader never drains, then SIGTERM or SIGHUP:
# the job is abandoned at once, the command ended, and the run ends as Quit does (status 0,
# the printer chosen in this run saved). A pipe whose reader leaves mid-job is a failed job,
# in a headless run as in `print --out`, never the end of the program.
#   stalled_print_test.sh QUILLBROOK
set -u
qb=$(readlink -f "$1")
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
patience=30  # seconds: generous, for a loaded machine; only a failing check waits it out
eventually() {  # COMMAND...: true once COMMAND succeeds within the patience
  for _ in $(seq $((patience * 20))); do "$@" && return 0; sleep 0.05; done
  return 1
}
gone() { ! kill -0 "$1" 2>/dev/null; }
mkfifo fifo

# reader MODE: a process with the pipe open for reading (ready once the file "reading" exists;
# the pipe holds a page, so that any job fills it) that takes the job's first byte, touches
# "started", and then never reads again (MODE never) or leaves (MODE leave).
reader() {
  rm -f reading started
  python3 -c 'import fcntl, os, sys, time
fd = os.open("fifo", os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ
open("reading", "w").close()
while True:
    try:
        if os.read(fd, 1):
            break
    except BlockingIOError:
        pass
    time.sleep(0.01)
open("started", "w").close()
if sys.argv[1] == "never":
    time.sleep(1000)' "$1" &
  reader_pid=$!
  pids+=($!)
  eventually test -e reading || fail "the pipe's reader did not start"
}

# stalled SIGNAL PORT WHAT STARTED...: a headless run that picks a new printer for LPT1 and
# prints the chart on it, LPT1 being PORT; the signal comes once the command STARTED...
# succeeds (the job has begun).
stalled() {
  local signal="$1" port="$2" what="$3"
  shift 3
  mkdir -p "$what"
  printf 'A A A  46 LPT1        LAT    LON  TimeZone \n' > "$what/userpro.fil"
  printf 'FBACP' > "$what/keys"  # a new printer first: the run's change to keep
  (cd "$what" && QUILLBROOK_LPT1="$port" exec "$qb" --headless --keys keys --clock 769500000 > out 2> err) &
  local pid=$!
  pids+=("$pid")
  eventually "$@" || fail "$what: the job did not start"
  kill "-$signal" "$pid"
  eventually gone "$pid" || fail "$what: still running after SIG$signal"
  wait "$pid"
  local status=$?
  [[ $status == 0 ]] || fail "$what: SIG$signal ended the run with status $status: $(cat "$what/err")"
  head -1 "$what/userpro.fil" | grep -q "^A A A   1 LPT1 " ||
    fail "$what: the new printer was not saved: $(head -1 "$what/userpro.fil")"
}
running() { pgrep -f "$1" > /dev/null; }

stalled TERM "|sleep 1000.$$" command running "^sleep 1000.$$"
eventually bash -c "! pgrep -f '^sleep 1000.$$'" || fail "the print command was left running"
stalled HUP "|sleep 1001.$$" command-hup running "^sleep 1001.$$"
reader never
stalled TERM "$work/fifo" pipe test -e started
kill "$reader_pid"
wait "$reader_pid" 2>/dev/null

# A reader that leaves at the first byte: the job fails (the chart says so) and the run goes on
# to its end, profile saved.
mkdir left
printf 'A A A  46 LPT1        LAT    LON  TimeZone \n' > left/userpro.fil
printf 'FBACPH' > left/keys
reader leave
(cd left && QUILLBROOK_LPT1="$work/fifo" "$qb" --headless --keys keys --clock 769500000 > out 2> err)
status=$?
[[ $status == 0 ]] && head -1 left/userpro.fil | grep -q "^A A A   1 LPT1 " ||
  fail "a reader that left: status $status, $(head -1 left/userpro.fil): $(cat left/err)"

# print --port, and month --port, to a command that never ends: a termination ends the command
# with it.
for printing in "print --date 1994-05-21" "month --month 5"; do
  what="${printing%% *} --port"
  # shellcheck disable=SC2086
  QUILLBROOK_LPT1="|sleep 1005.$$" "$qb" $printing --place Montpelier --printer 46 --port LPT1 \
    > out 2> err &
  pid=$!
  pids+=("$pid")
  eventually running "^sleep 1005.$$" || fail "$what: the command did not start"
  kill -TERM "$pid"
  eventually gone "$pid" || fail "$what: still running after SIGTERM"
  wait "$pid"
  status=$?
  [[ $status == 143 ]] || fail "$what: SIGTERM ended it with status $status: $(cat err)"
  eventually bash -c "! pgrep -f '^sleep 1005.$$'" || fail "$what left its command running"
done

reader leave
"$qb" print --place Montpelier --date 1994-05-21 --printer 46 --out fifo > out 2> err
status=$?
[[ $status == 1 && $(cat err) == "quillbrook print: cannot write fifo: Broken pipe" ]] ||
  fail "print --out to a reader that left: status $status, $(cat err)"
exit $failed
