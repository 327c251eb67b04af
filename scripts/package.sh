#!/usr/bin/env bash
# Installs what is missing, builds incrementally in build-package/ and makes the Debian packages
# there: build-package/gravitas_VERSION_ARCH.deb and python3-gravitas_VERSION_ARCH.deb. The
# maintainer is DEBFULLNAME <DEBEMAIL>, as for Debian's own tools. The packages are reproducible:
# the same commit makes the same bytes, whatever the folder it is built in (the time stamps are
# the last commit's, SOURCE_DATE_EPOCH).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
[ -n "${DEBFULLNAME:-}" ] && [ -n "${DEBEMAIL:-}" ] ||
    gravitas_fail "set DEBFULLNAME to the maintainer's name and DEBEMAIL to their e-mail address" \
        "(the packages name them as their maintainer)"
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" "${GRAVITAS_PACKAGE_PACKAGES[@]}"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog.in -STimestamp)
fi
export SOURCE_DATE_EPOCH
# The package's build alone: no tests, no benchmarks, no paths of the build tree in the program.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVITAS_TESTS=OFF \
    -DGRAVITAS_BENCH=OFF -DGRAVITAS_RUN_IN_BUILD_TREE=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB)
