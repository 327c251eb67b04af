#!/usr/bin/env bash
# Installs what is missing, builds incrementally, and runs every test: the model and document
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, the reader's fuzz regressions when
# clang is there, the whole suite (GUI tests under Xvfb) in the optimised build, clang-tidy over
# our sources, the Slurm recipe of the sweeps on a one-node cluster, then the arm64 build's tests
# under qemu-user (scripts/cross-arm64.sh). The format and the layer checks come first: they take
# a second.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" "${GRAVITAS_TEST_PACKAGES[@]}"

jobs=$(nproc)
export GALLIUM_DRIVER=llvmpipe

echo "== format: every C++ file as .clang-format has it"
# The checkout's files; outside a checkout (a source tarball), those outside the build trees.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h'
else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0
fi | xargs -0 clang-format --dry-run --Werror

echo "== layers: every include follows the README's layer diagram"
python3 scripts/check-layers.py

echo "== sanitizer build: model, documents, batch runner"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAVITAS_SANITIZE=ON \
    -DGRAVITAS_GUI=OFF -DGRAVITAS_BENCH=OFF -DGRAVITAS_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -j "$jobs" --output-on-failure

if command -v clang++ >/dev/null && [ -f fuzz/CMakeLists.txt ]; then
    echo "== fuzz build: reader regressions"
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DGRAVITAS_FUZZ=ON -DGRAVITAS_GUI=OFF -DGRAVITAS_BENCH=OFF -DGRAVITAS_TESTS=OFF \
        -DGRAVITAS_WERROR=ON >/dev/null
    cmake --build build-fuzz -j "$jobs" --target gravitas-fuzz-plist
    ctest --test-dir build-fuzz -L fuzz --output-on-failure
fi

echo "== optimised build: all tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVITAS_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
# -noreset: by default Xvfb resets when its last client leaves, refusing a test that connects
# at that moment.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir build -j "$jobs" --output-on-failure

echo "== clang-tidy: the checks of .clang-tidy over our sources"
GRAVITAS_TIDY_JOBS=$jobs scripts/clang-tidy.sh build

# The Slurm recipe on a one-node cluster of its own (about 10 s; scripts/test-cluster.sh).
if [ "$(id -u)" -eq 0 ]; then
    echo "== cluster: the Slurm recipe of examples/sweeps"
    scripts/test-cluster.sh build
else
    echo "== cluster: skipped (slurmd needs root; run scripts/test-cluster.sh as root)"
fi

# About three minutes once its packages are installed (the cross compiler, qemu-user and the
# arm64 libraries, with the arm64 architecture added to dpkg); GRAVITAS_SKIP_ARM64=1 leaves it out.
if [ "${GRAVITAS_SKIP_ARM64:-0}" != 1 ]; then
    scripts/cross-arm64.sh
fi
