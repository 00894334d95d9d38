#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing (as root), or prints
# the apt-get line to run; then configures and builds. Usage: scripts/setup.sh [TARGET...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${QB_BUILD_DIR:-$top/build}"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$top/scripts/packages.txt"

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 || true
    apt-get install -y -qq "${missing[@]}" >&2
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S "$top" -B "$build" -G Ninja ${QB_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" ${1:+--target "$@"} >&2
