#!/usr/bin/env bash
# Runs the GUI tests (tests/app, tests/palettes, tests/viewport) many times in a row while every
# core is kept busy, and stops at the first failure: a test that fails only by chance shows here.
#
#     scripts/stress-tests.sh [RUNS]      (default 50)
#
# It builds the optimised configuration in build/ first, as scripts/test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" "${GRAVITAS_TEST_PACKAGES[@]}"

runs=${1:-50}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || gravitas_fail "RUNS must be a whole number from 1 up, not '$runs'"
jobs=$(nproc)
export GALLIUM_DRIVER=llvmpipe

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

# One busy loop per core for the whole time, so that the tests run on a loaded machine.
load=()
stop_load() { [ ${#load[@]} -eq 0 ] || kill "${load[@]}" 2>/dev/null || true; }
trap stop_load EXIT
for ((i = 0; i < jobs; i++)); do
    (while :; do :; done) &
    load+=($!)
done
echo "gravitas: $jobs busy loops started; $runs runs of the GUI tests"

start=$(date +%s)
for ((run = 1; run <= runs; run++)); do
    # -noreset: by default Xvfb resets when its last client leaves, refusing a test that connects
    # at that moment.
    if ! xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
        ctest --test-dir build -L gui -j "$jobs" --stop-on-failure --output-on-failure \
        >build/stress-run.log 2>&1; then
        cat build/stress-run.log
        gravitas_fail "run $run of $runs failed (log above, also in build/stress-run.log)"
    fi
    echo "run $run of $runs passed ($(grep -o '[0-9]*% tests passed.*' build/stress-run.log |
        head -n1 || true)), $(($(date +%s) - start)) s so far"
done
echo "gravitas: all $runs runs passed in $(($(date +%s) - start)) s on $jobs cores under load"
