#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file of src/; any warning
# fails. Needs a configured build directory for its compile commands (scripts/setup.sh).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${QB_BUILD_DIR:-$top/build}"
run-clang-tidy -quiet -p "$build" "$top/src/.*\.cpp$" > "$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u >&2
  echo "clang-tidy found problems (all of its output: $build/clang-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: no warnings"
