#!/usr/bin/env bash
# Prints through a real CUPS: a scheduler of the test's own (private socket and folders), a raw
# queue whose printer is a listener that writes what it receives to a file, and the spooler
# command of a port variable (QUILLBROOK_LPT1='|lp -d QUEUE -o raw'). The job must arrive byte
# for byte as `print --out` writes it, from the batch command and from 'P' on the chart.
# Skips (status 77) only when the CUPS programs are not installed. Every wait is bounded.
#   cups_test.sh QUILLBROOK
set -u
bin="$1"
for program in cupsd lpadmin lp lpstat python3; do
  command -v "$program" > /dev/null || [[ -x /usr/sbin/$program ]] ||
    { echo "SKIP: $program is not installed"; exit 77; }
done
backend=/usr/lib/cups/backend/socket
[[ -x $backend ]] || { echo "SKIP: no CUPS socket backend ($backend)"; exit 77; }
cupsd="$(command -v cupsd || echo /usr/sbin/cupsd)"
lpadmin="$(command -v lpadmin || echo /usr/sbin/lpadmin)"

work="$(mktemp -d)"
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
cupsd_pid="" listener_pid=""
cleanup() {
  [[ -n $cupsd_pid ]] && kill "$cupsd_pid" 2> /dev/null && wait "$cupsd_pid" 2> /dev/null
  [[ -n $listener_pid ]] && kill "$listener_pid" 2> /dev/null && wait "$listener_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"  # the backend may run as the spooler's own user
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths="$1"; shift
  for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The printer: each connection is one job, written to job-N.prn once it ends.
cat > listener.py << 'PY'
import socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(4)
server.settimeout(120)
open("port.tmp", "w").write(str(server.getsockname()[1]))
__import__("os").rename("port.tmp", "port")
for n in range(1, int(sys.argv[1]) + 1):
    connection, _ = server.accept()
    connection.settimeout(60)
    data = b""
    while chunk := connection.recv(65536):
        data += chunk
    connection.close()
    open(f"job-{n}.tmp", "wb").write(data)
    __import__("os").rename(f"job-{n}.tmp", f"job-{n}.prn")
PY
python3 listener.py 2 > listener.log 2>&1 &
listener_pid=$!
wait_for 100 test -s port || { cat listener.log; echo "FAIL: the listener did not start"; exit 1; }

mkdir -p etc spool tmp cache state log
cat > etc/cups-files.conf << CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
SystemGroup root $(id -gn)
CONF
cat > etc/cupsd.conf << CONF
Listen $work/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
"$cupsd" -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" > log/cupsd.out 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$work/cups.sock" LC_ALL=C
# lpstat -r succeeds also when it finds no scheduler: only its words tell.
scheduler_running() { [[ "$(timeout 5 lpstat -r 2> /dev/null)" == "scheduler is running" ]]; }
if ! wait_for 200 scheduler_running; then
  echo "FAIL: cupsd did not start"; cat log/cupsd.out log/error_log 2> /dev/null | tail -20; exit 1
fi
timeout 20 "$lpadmin" -p qbraw -E -v "socket://127.0.0.1:$(cat port)" ||
  { echo "FAIL: lpadmin"; tail -20 log/error_log; exit 1; }

export TZ=EST5EDT QUILLBROOK_LPT1='|lp -d qbraw -o raw'
common=(--place Addison --date 1994-03-15 --printer 46)
"$bin" print "${common[@]}" --out want.prn || fail "print --out: status $?"

# The batch command, through the port.
timeout 60 "$bin" print "${common[@]}" --port LPT1 2> err || fail "print --port LPT1: $(cat err)"
wait_for 600 test -f job-1.prn || fail "the first job never reached the printer"
[[ -f job-1.prn ]] && { cmp want.prn job-1.prn || fail "the job from print differs"; }

# 'P' on the chart of a headless run (the default profile: Addison, model 46, LPT1).
printf 'CP<Esc>' > print.keys
timeout 60 "$bin" --headless --keys print.keys --clock 763750800 --snap-dir . > out 2>&1 ||
  fail "the headless run: $(cat out)"
wait_for 600 test -f job-2.prn || fail "the chart's job never reached the printer"
[[ -f job-2.prn ]] && { cmp want.prn job-2.prn || fail "the job from the chart differs"; }

# A queue that does not exist: lp's own words, and status 1.
QUILLBROOK_LPT1='|lp -d nosuchqueue -o raw' timeout 60 "$bin" print "${common[@]}" --port LPT1 \
  2> err
status=$?
[[ $status == 1 && $(wc -l < err) == 1 && "$(cat err)" == "quillbrook print: lp: "* ]] ||
  fail "printing to a missing queue: status $status, $(cat err)"

[[ $failed == 0 ]] || tail -30 log/error_log
exit $failed
