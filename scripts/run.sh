#!/usr/bin/env bash
# Installs what is missing, builds incrementally and starts Gravitas with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# The program checks its display itself; say it here too, before a build that would be in vain.
# Only the clear cases: a local X display without a listening socket, or none set.
display_missing() {
    case "${QT_QPA_PLATFORM:-}" in
    eglfs* | linuxfb* | minimal* | offscreen* | vkkhrdisplay* | vnc*) return 1 ;;
    esac
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        local socket=$WAYLAND_DISPLAY
        [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
        [ -S "$socket" ] && return 1
    fi
    if [ -z "${DISPLAY:-}" ]; then
        display_reason="DISPLAY is not set"
        return 0
    fi
    # /proc/net/unix lists file and abstract sockets alike.
    if [[ $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]] &&
        ! grep -q "/tmp/.X11-unix/X${BASH_REMATCH[2]}\$" /proc/net/unix 2>/dev/null; then
        display_reason="the X display $DISPLAY cannot be reached"
        return 0
    fi
    return 1
}
if display_missing; then
    echo "gravitas: no graphical display ($display_reason). For runs without a display use" \
        "gravitas-run." >&2
    exit 1
fi

ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
[ -x build/gravitas/gravitas ] ||
    gravitas_fail "the desktop program was not built: the configuration found no Qt 6 or OpenGL"
exec build/gravitas/gravitas "$@"
