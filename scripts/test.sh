#!/usr/bin/env bash
# Sets up what is missing, builds everything with warnings as errors, and runs the whole suite;
# then builds it again with AddressSanitizer and UndefinedBehaviorSanitizer (in BUILD-sanitize)
# and runs the suite once more, where any memory fault, undefined behaviour or leak of ours
# fails its test (leaks inside SDL2, Mesa and libdbus are suppressed: sanitizer-leaks.supp).
# Both passes are the presets of CMakePresets.json (dev and asan), so that `ctest --preset asan`
# on a developer's machine runs what CI runs.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${QB_BUILD_DIR:-$top/build}"
args="${QB_CMAKE_ARGS:-}"

QB_BUILD_DIR="$build" QB_CMAKE_ARGS="--preset dev $args" "$top/scripts/setup.sh"
ctest --preset dev --test-dir "$build" -j "$(nproc)"

# Warnings are the first pass's business (the sanitizers make the compiler's flow analysis
# report uninitialised values that are not there).
QB_BUILD_DIR="$build-sanitize" QB_CMAKE_ARGS="--preset asan $args" "$top/scripts/setup.sh"
ctest --preset asan --test-dir "$build-sanitize" -j "$(nproc)"
