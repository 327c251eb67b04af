#!/usr/bin/env bash
# Cross-compiles the model, the document layer and gravitas-run for arm64 with Debian's cross tool
# chain (build-arm64/), runs their tests under qemu-user, then compares the logs and diagnostics
# of gravitas-run --exact on arm64 with those of an x86-64 build (build-arm64-host/) on the
# scenario documents, the examples and the reference comparison's documents.
# Generated documents (gravitas-run --generate) must be the same bytes on both.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "gravitas: adding the arm64 architecture to dpkg for the cross libraries"
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture arm64
    # ensure_packages runs apt-get update when anything is missing, as it is now.
fi
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" "${GRAVITAS_CROSS_ARM64_PACKAGES[@]}"

jobs=$(nproc)

echo "== arm64 build: model, documents, batch runner"
cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=scripts/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVITAS_GUI=OFF -DGRAVITAS_BENCH=OFF \
    -DGRAVITAS_WERROR=ON >/dev/null
cmake --build build-arm64 -j "$jobs"
# The star cluster example (1,000 bodies, 2,500 steps) takes over ten minutes under the emulator;
# the thread-shortfall test limits the address space, which leaves qemu no room for its 128 MiB
# translation buffer; the sweep recipe's shell script starts the runner itself, without the
# emulator. The x86-64 suite runs all three.
ctest --test-dir build-arm64 -j "$jobs" --timeout 1200 --output-on-failure \
    -E 'MergingStarCluster|ThreadsThatCannotBeStartedAreReportedNotFatal|sweep_recipe_gnu_parallel'

echo "== arm64 against x86-64: the same documents through both batch runners"
cmake -S . -B build-arm64-host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVITAS_GUI=OFF \
    -DGRAVITAS_TESTS=OFF -DGRAVITAS_BENCH=OFF -DGRAVITAS_WERROR=ON >/dev/null
cmake --build build-arm64-host -j "$jobs" --target gravitas-run
# Documents whose logs differ in a number are listed; that is a measurement, not a failure:
# README.md says what differs between the two processors and why.
python3 tests/reference/compare_two_runners.py build-arm64-host/tools/gravitas-run \
    "qemu-aarch64 build-arm64/tools/gravitas-run" tests/data/scenarios/*.nbs \
    --count 200 --jobs "$jobs" || true

echo "== arm64 against x86-64: generated documents, byte for byte"
generated=$(mktemp -d)
trap 'rm -rf "$generated"' EXIT
for kind in plummer disc ring swarm collision; do
    for runner in host arm64; do
        if [ "$runner" = host ]; then
            command=(build-arm64-host/tools/gravitas-run)
        else
            command=(qemu-aarch64 build-arm64/tools/gravitas-run)
        fi
        "${command[@]}" --generate "$kind" --bodies 5000 --seed 2027 \
            --out "$generated/$kind-$runner.nbs"
    done
    # A generated document must be the same file on every processor: a difference fails.
    cmp "$generated/$kind-host.nbs" "$generated/$kind-arm64.nbs"
    echo "$kind: the same $(wc -c <"$generated/$kind-host.nbs") bytes"
done
