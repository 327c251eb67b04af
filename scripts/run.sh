#!/usr/bin/env bash
# Installs what is missing, builds incrementally and starts Gravitas with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/gravitas/gravitas ]; then
    exec build/gravitas/gravitas "$@"
elif [ -x build/demo/gravitas-viewport-demo ]; then
    echo "gravitas: the desktop program is not built yet; starting the viewport demo" >&2
    exec build/demo/gravitas-viewport-demo "$@"
fi
echo "gravitas: built everything; there is no program to start yet" >&2
