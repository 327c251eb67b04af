# Installs missing Debian packages. Sourced by the run and test scripts.

# Packages needed to build and start the program.
GRAVITAS_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
    libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev libxcb1-dev
    libexpat1-dev libcsv-dev libtiff-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
    libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
    librsvg2-bin help2man
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-charts-dev
    pybind11-dev python3-pybind11 python3-dev python3-numpy
)
# Packages that building the Debian package needs on top of those (dpkg-shlibdeps, file, the
# last commit's date, the package check).
GRAVITAS_PACKAGE_PACKAGES=(dpkg-dev file git lintian)
# Packages the tests need on top of those.
GRAVITAS_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-pytest locales xvfb xauth
    clang libclang-rt-14-dev clang-format clang-tidy
    desktop-file-utils appstream shared-mime-info parallel "${GRAVITAS_PACKAGE_PACKAGES[@]}"
)

# Packages that scripts/cross-arm64.sh needs on top of the build packages (with the arm64
# architecture added to dpkg): the cross compiler, the emulator, and the arm64 libraries of the
# model, the documents and the tests.
GRAVITAS_CROSS_ARM64_PACKAGES=(
    g++-aarch64-linux-gnu qemu-user python3
    libc6:arm64 libstdc++6:arm64 libexpat1-dev:arm64 libcsv-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64
)

gravitas_fail() {
    echo "gravitas: $*" >&2
    exit 1
}

# ensure_packages PKG...: installs those of PKG that are not installed yet.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v apt-get >/dev/null ||
        gravitas_fail "missing packages (${missing[*]}) and no apt-get to install them"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null ||
            gravitas_fail "missing packages (${missing[*]}); run as root or install sudo"
        sudo=(sudo)
    fi
    echo "gravitas: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq ||
        gravitas_fail "apt-get update failed; cannot install ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" || gravitas_fail "could not install ${missing[*]}"
}
