#!/usr/bin/env bash
# A year of `quillbrook events` at Montpelier beside the same year computed by PyEphem (the
# four events and the Moon's phase of every date; scripts/pyephem_events.py), both as whole
# processes, in pairs of runs one after the other; prints each one's median and the ratio.
# Installs Debian's python3-ephem when it is missing (as root; otherwise says what to run).
# Usage: scripts/events_vs_pyephem.sh [QUILLBROOK] [PAIRS]   (default build/src/quillbrook, 21)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
qb="$(readlink -f "${1:-$top/build/src/quillbrook}")"
pairs="${2:-21}"
year=2026

if ! /usr/bin/python3 -c 'import ephem' 2>/dev/null; then
  if [[ $(id -u) -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq python3-ephem >&2
  else
    echo "PyEphem is missing. Run:  sudo apt-get install -y python3-ephem" >&2
    exit 1
  fi
fi

/usr/bin/python3 - "$qb" "$pairs" "$year" "$top/scripts/pyephem_events.py" <<'PY'
import os, statistics, sys, time
qb, pairs, year, pyephem = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
runs = {
    "quillbrook": [qb, "events", "--place", "Montpelier", "--from", "01-01", "--to", "12-31",
                   "--year", year],
    "PyEphem": ["/usr/bin/python3", pyephem, year, "44.2667", "-72.5833", "EST5EDT"],
}
null = os.open(os.devnull, os.O_WRONLY)
env = dict(os.environ, TZ="EST5EDT")
def once(argv):
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status = os.waitpid(pid, 0)
    if status != 0:
        sys.exit("%s failed" % argv[0])
    return time.perf_counter() - start
times = {name: [] for name in runs}
for _ in range(pairs):
    for name, argv in runs.items():
        times[name].append(once(argv))
median = {name: statistics.median(t) * 1000 for name, t in times.items()}
for name in runs:
    print("%-11s a year of events: %8.1f ms (median of %d)" % (name, median[name], pairs))
print("quillbrook is %.1fx faster" % (median["PyEphem"] / median["quillbrook"]))
PY
