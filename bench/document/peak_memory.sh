#!/usr/bin/env bash
# Peak memory of gravitas-run loading, and loading and saving, a document of the most bodies a
# document may have (250,000), beside the memory that world takes by itself.
# Usage: bench/document/peak_memory.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/bodies.nbs" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
            '\t<key>Bodies</key>\n\t<dict>\n')
    for i in range(250000):
        f.write('\t\t<key>%d</key>\n\t\t<dict>\n' % (100 + i))
        for key, value in [("Position X", i * 1.1), ("Position Y", -i / 3.0),
                           ("Position Z", 1e6 / (i + 1)), ("Velocity X", 0.1 * i),
                           ("Velocity Y", 0.2), ("Velocity Z", -0.3 / (i + 1)),
                           ("Mass", 1.0 + i), ("Radius", 0.5 + i * 1e-4),
                           ("Color R", 0.10000000149011612), ("Color G", 0.699999988079071),
                           ("Color B", 0.3333333432674408)]:
            f.write('\t\t\t<key>%s</key>\n\t\t\t<real>%r</real>\n' % (key, value))
        f.write('\t\t\t<key>Trace enable</key>\n\t\t\t<false/>\n'
                '\t\t\t<key>Show vectors</key>\n\t\t\t<true/>\n'
                '\t\t\t<key>Body name</key>\n\t\t\t<string>Body %d</string>\n\t\t</dict>\n' % i)
    f.write('\t</dict>\n</dict>\n</plist>\n')
PY
echo "document: $(stat -c %s "$work/bodies.nbs") bytes"

peak() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident/ { print $6 / 1024 " MB" }'
}
echo "gravitas-run --steps 0 (load):         $(peak "$build/tools/gravitas-run" --steps 0 "$work/bodies.nbs")"
echo "gravitas-run --steps 0 --save (both):  $(peak "$build/tools/gravitas-run" --steps 0 --save "$work/saved.nbs" "$work/bodies.nbs")"
printf '<plist><dict/></plist>' >"$work/empty.nbs"
echo "gravitas-run on an empty document:     $(peak "$build/tools/gravitas-run" --steps 0 "$work/empty.nbs")"
"$build/bench/document/gravitas_bench_document" --benchmark_filter=worldOfMostBodies 2>/dev/null |
    grep worldOfMostBodies
