#!/usr/bin/env bash
# Sets up what is missing, builds everything with warnings as errors, and runs the whole suite;
# then builds it again with AddressSanitizer and UndefinedBehaviorSanitizer (in BUILD-sanitize)
# and runs the suite once more, where any memory fault, undefined behaviour or leak of ours
# fails its test (leaks inside SDL2, Mesa and libdbus are suppressed: sanitizer-leaks.supp).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${QB_BUILD_DIR:-$top/build}"
args="${QB_CMAKE_ARGS:-}"

QB_BUILD_DIR="$build" QB_CMAKE_ARGS="-DQB_WERROR=ON $args" "$top/scripts/setup.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# Warnings are the first pass's business (the sanitizers make the compiler's flow analysis
# report uninitialised values that are not there).
QB_BUILD_DIR="$build-sanitize" \
  QB_CMAKE_ARGS="-DQB_SANITIZE=ON -DQB_WERROR=OFF -DQB_BENCHMARKS=OFF $args" "$top/scripts/setup.sh"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$top/scripts/sanitizer-leaks.supp:print_suppressions=0"
ctest --test-dir "$build-sanitize" --output-on-failure -j "$(nproc)"
