#!/usr/bin/env bash
# Makes the software-centre screenshots in desktop/screenshots/ from the program under Xvfb: it
# opens the screenshot scene, closes the splash, runs the simulation for a while so that the
# traces show, and photographs the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" xvfb xauth xdotool x11-utils imagemagick

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target gravitas

if [ -z "${GRAVITAS_SCREENSHOT_DISPLAY:-}" ]; then
    # English menus: the keys below choose menu items by their access keys.
    exec env GRAVITAS_SCREENSHOT_DISPLAY=1 GALLIUM_DRIVER=llvmpipe LANGUAGE=en \
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$@"
fi

# Settings of its own: the first start's layout, whatever the user's program keeps.
config=$(mktemp -d)
XDG_CONFIG_HOME="$config" build/gravitas/gravitas desktop/screenshots/orbits.nbs &
program=$!
trap 'kill $program 2>/dev/null || true; rm -rf "$config"' EXIT
# The program's shown top-level window whose (first) window type is TYPE: NORMAL for the main
# window, SPLASH for the splash; the palettes are UTILITY windows. Found by the process, whatever
# the titles say.
program_window() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
        if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_$1\b"; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
# Runs the command until it succeeds, for at most a minute.
wait_until() {
    local tries
    for ((tries = 0; tries < 600; tries++)); do
        "$@" && return 0
        kill -0 "$program" 2>/dev/null || gravitas_fail "the program ended"
        sleep 0.1
    done
    gravitas_fail "gave up waiting for: $*"
}

main=$(wait_until program_window NORMAL)
splash=$(wait_until program_window SPLASH)
# A click on the splash closes it.
xdotool mousemove --window "$splash" 20 20 click 1
wait_until eval '! program_window SPLASH >/dev/null'
# Simulation > Design Mode leaves design mode, Simulation > Run runs.
xdotool windowfocus --sync "$main" key alt+s d
sleep 1
xdotool windowfocus --sync "$main" key alt+s r
sleep "${GRAVITAS_SCREENSHOT_RUN_SECONDS:-12}"
import -window root desktop/screenshots/orbits.png
echo "wrote desktop/screenshots/orbits.png"
