#!/usr/bin/env bash
# Sets up what is missing, builds everything with warnings as errors, and runs the whole suite.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
export QB_CMAKE_ARGS="-DQB_WERROR=ON ${QB_CMAKE_ARGS:-}"
"$top/scripts/setup.sh"
ctest --test-dir "${QB_BUILD_DIR:-$top/build}" --output-on-failure -j "$(nproc)"
