#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the program with the given options.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh" quillbrook
exec "${QB_BUILD_DIR:-$top/build}/src/quillbrook" "$@"
