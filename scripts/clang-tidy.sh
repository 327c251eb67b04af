#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over our sources, through the compile database
# of a configured build (default build/): prints each finding and fails when there is one.
# About three minutes with four jobs on the whole tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
layers='math|numbers|files|units|sim|camera|document|generate|python|render|media|session|undo|viewport|palettes|app|gravitas|tools|tests|bench|fuzz'
# The database holds g++'s flags: clang is told to pass over those it does not know, and to leave
# the compiler warnings to g++.
run-clang-tidy -p "$build" -j "${GRAVITAS_TIDY_JOBS:-$(nproc)}" -quiet \
    -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-everything \
    "$(pwd)/($layers)/.*\.cpp$"
