#!/usr/bin/env bash
# Installs what is missing, builds incrementally in build/ and makes the Debian package there:
# build/gravitas_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" "${GRAVITAS_PACKAGE_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
(cd build && cpack -G DEB)
