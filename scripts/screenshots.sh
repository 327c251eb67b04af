#!/usr/bin/env bash
# Makes the software-centre screenshots in desktop/screenshots/ from the program under Xvfb: it
# opens the screenshot scene, closes the splash, runs the simulation for a while so that the
# traces show, and photographs the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target gravitas

if [ -z "${GRAVITAS_SCREENSHOT_DISPLAY:-}" ]; then
    # English menus: the keys below choose menu items by their access keys.
    exec env GRAVITAS_SCREENSHOT_DISPLAY=1 GALLIUM_DRIVER=llvmpipe LANGUAGE=en \
        xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

# Settings of its own: the first start's layout, whatever the user's program keeps.
config=$(mktemp -d)
XDG_CONFIG_HOME="$config" build/gravitas/gravitas desktop/screenshots/orbits.nbs &
program=$!
trap 'kill $program 2>/dev/null || true; rm -rf "$config"' EXIT
# The main window is titled by its document.
main=$(xdotool search --sync --onlyvisible --name '^orbits\.nbs — Gravitas$' | head -n 1)
sleep 2
# The splash sits in the middle of the screen; a click closes it.
xdotool mousemove 960 540 click 1
sleep 1
# Simulation > Design Mode leaves design mode, Simulation > Run runs.
xdotool windowfocus --sync "$main" key alt+s d
sleep 1
xdotool windowfocus --sync "$main" key alt+s r
sleep "${GRAVITAS_SCREENSHOT_RUN_SECONDS:-12}"
import -window root desktop/screenshots/orbits.png
echo "wrote desktop/screenshots/orbits.png"
