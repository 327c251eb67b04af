#!/usr/bin/env bash
# tests/install/reproducible.sh [COMMIT]: clones COMMIT (HEAD by default) of this checkout into
# two folders of different names and depths, makes the Debian packages in each with
# scripts/package.sh, and compares them byte for byte; on a difference it names the files that
# differ. Two whole builds: it takes minutes, so it runs on its own, not in the test suite.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$source_dir" rev-parse "${1:-HEAD}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export DEBFULLNAME=${DEBFULLNAME:-Gravitas reproducibility check}
export DEBEMAIL=${DEBEMAIL:-reproducible@example.org}

folders=("$scratch/a" "$scratch/second/build-here/gravitas-source")
for folder in "${folders[@]}"; do
    mkdir -p "$(dirname "$folder")"
    git clone -q "$source_dir" "$folder"
    git -C "$folder" checkout -q "$commit"
    echo "== packaging $commit in $folder"
    "$folder/scripts/package.sh" >"$folder.log" 2>&1 || { cat "$folder.log"; exit 1; }
done
same=true
for deb in "${folders[0]}"/build-package/*.deb; do
    other=${folders[1]}/build-package/${deb##*/}
    if cmp -s "$deb" "$other"; then
        echo "identical: ${deb##*/} ($(sha256sum <"$deb" | cut -c1-16))"
        continue
    fi
    same=false
    echo "DIFFERENT: ${deb##*/}"
    mkdir -p "$scratch/x1" "$scratch/x2"
    dpkg-deb -R "$deb" "$scratch/x1/${deb##*/}"
    dpkg-deb -R "$other" "$scratch/x2/${deb##*/}"
    diff -rq "$scratch/x1/${deb##*/}" "$scratch/x2/${deb##*/}" || true
done
$same
