#!/bin/bash
# The web server's speed, for people (never run by ctest): requests per second and latency
# percentiles for /best.json of one week over kept-alive connections on 127.0.0.1, measured with
# wrk, and the server's memory (peak resident set) under that load.
#
#   tests/bench/serve_bench.sh [QUILLBROOK] [SECONDS] [CONNECTIONS]
set -euo pipefail
qb=$(readlink -f "${1:-build/src/quillbrook}")
seconds=${2:-10}
connections=${3:-64}
command -v wrk >/dev/null || { echo "serve_bench: needs wrk (apt-get install wrk)" >&2; exit 2; }
work=$(mktemp -d)
export HOME=$work XDG_CONFIG_HOME=$work/.config TZ=EST5EDT
"$qb" serve --listen 127.0.0.1:0 2>"$work/log" >/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q '^quillbrook serve: http' "$work/log" && break; sleep 0.05; done
url=$(head -1 "$work/log" | sed 's/^quillbrook serve: //')
target="${url}best.json?place=Montpelier&from=2027-05-18&to=2027-05-24"
curl -sf "$target" >/dev/null
threads=$(($(nproc) < 8 ? $(nproc) : 8))
echo "wrk: $threads threads, $connections connections, ${seconds}s: GET $target"
wrk --latency -t"$threads" -c"$connections" -d"${seconds}s" "$target" |
  grep -E 'Requests/sec|Transfer/sec|^ +(50|90|99)%|requests in|Socket errors|Non-2xx'
# quillbrook exec'd quillbrook-serve in its place: the same process.
echo "server memory: $(awk '/VmHWM/ {print $2 " " $3 " peak"}; /VmRSS/ {print $2 " " $3 " now"}' \
  /proc/$server/status | paste -sd, -)"
