#!/usr/bin/env bash
# install_test.sh SOURCE BUILD MIME_TYPE_OF VERSION CMAKE CPACK
# Installs BUILD into a temporary prefix, checks the files, validates the desktop entry and the
# metainfo, asks Qt's MIME database about documents and other property lists, runs the installed
# programs, builds the Debian package and lists it, and as root installs and removes it in a
# scratch root.
set -euo pipefail
source_dir=$1 build=$2 mime_type_of=$3 version=$4 cmake=$5 cpack=$6

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli update-mime-database dpkg-deb file lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing; scripts/deps.sh installs it"
done

id=io.github.gravitas.Gravitas
doctype=application/x-gravitas-document
docicon=application-x-gravitas-document
expected=(
    bin/gravitas
    bin/gravitas-run
    bin/gravitas-render
    share/applications/$id.desktop
    share/mime/packages/$id.xml
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/icons/hicolor/scalable/mimetypes/$docicon.svg
    share/man/man1/gravitas.1.gz
    share/man/man1/gravitas-run.1.gz
    share/man/man1/gravitas-render.1.gz
    share/doc/gravitas/copyright
)
sizes=(16 24 32 48 64 128 256 512)
for size in "${sizes[@]}"; do
    expected+=(share/icons/hicolor/${size}x$size/apps/$id.png
        share/icons/hicolor/${size}x$size/mimetypes/$docicon.png)
done
sweep_scripts=(submit.sh sweep.sbatch collect.sbatch parallel.sh)
if [ -d "$source_dir/examples" ]; then
    while IFS= read -r example; do
        expected+=("share/gravitas/examples/$example")
    done < <(cd "$source_dir/examples" && find . -type f -name '*.nbs' -printf '%P\n')
    for recipe in README.md restitution.csv "${sweep_scripts[@]}"; do
        expected+=("share/gravitas/examples/sweeps/$recipe")
    done
fi

while IFS= read -r language; do
    expected+=("share/gravitas/translations/${language%.ts}.qm")
done < <(cd "$source_dir/translations" && find . -name 'gravitas_*.ts' -printf '%P\n')
main_package=$(printf '%s\n' "${expected[@]}" | sort)

# The Python module, when it is built, goes into a package of its own.
python_dir=lib/python3/dist-packages/gravitas
python_expected=()
modules=("$build"/python/gravitas/_gravitas.*.so)
if [ -f "${modules[0]}" ]; then
    python_expected=("$python_dir/${modules[0]##*/}" "$python_dir/__init__.py"
        "$python_dir/__init__.pyi" "$python_dir/py.typed" share/doc/python3-gravitas/copyright
        share/gravitas/examples/sweeps/sweep.py)
    expected+=("${python_expected[@]}")
fi

echo "== install into a temporary prefix"
prefix=$scratch/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
# The changelog, which names the maintainer, is there once cpack has written it.
installed=$(cd "$prefix" && find . -type f -not -name changelog.gz -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] ||
    fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$wanted") <(echo "$installed"))"
for recipe in "${sweep_scripts[@]}"; do
    [ -x "$prefix/share/gravitas/examples/sweeps/$recipe" ] || fail "sweeps/$recipe is not executable"
done
for size in "${sizes[@]}"; do
    for png in apps/$id.png mimetypes/$docicon.png; do
        file -b "$prefix/share/icons/hicolor/${size}x$size/$png" | grep -q "^PNG image data, $size x $size," ||
            fail "$png is not a $size px PNG"
    done
done

echo "== desktop entry and metainfo"
desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -qx 'Exec=gravitas %f' "$prefix/share/applications/$id.desktop" || fail "Exec is not 'gravitas %f'"
grep -qx "MimeType=$doctype;" "$prefix/share/applications/$id.desktop" || fail "no MimeType=$doctype;"
grep -qx 'StartupWMClass=Gravitas' "$prefix/share/applications/$id.desktop" ||
    fail "no StartupWMClass=Gravitas"
# No warnings either: appstreamcli's exit status counts errors only.
validation=$(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml") ||
    fail "appstreamcli: $validation"
echo "$validation"
! grep -q '^[EW]:' <<<"$validation" || fail "appstreamcli warned"
for program in gravitas gravitas-run gravitas-render; do
    grep -q "<binary>$program</binary>" "$prefix/share/metainfo/$id.metainfo.xml" ||
        fail "the metainfo does not provide $program"
done
# Every shipped language translates every text the desktop shows.
while IFS= read -r language; do
    language=${language#gravitas_} language=${language%.ts}
    [ "$language" != en ] || continue
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=" "$prefix/share/applications/$id.desktop" ||
            fail "the desktop entry has no $key[$language]"
    done
    for tag in summary p li keyword; do
        [ "$(grep -c "<$tag>" "$prefix/share/metainfo/$id.metainfo.xml")" = \
            "$(grep -c "<$tag xml:lang=\"$language\">" "$prefix/share/metainfo/$id.metainfo.xml")" ] ||
            fail "the metainfo's <$tag> texts are not all in $language"
    done
    grep -q "<comment xml:lang=\"$language\">" "$prefix/share/mime/packages/$id.xml" ||
        fail "the document type has no comment in $language"
done < <(cd "$source_dir/translations" && find . -name 'gravitas_*.ts' -printf '%P\n')
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo's release is not $version"

echo "== programs and manual pages"
for program in gravitas gravitas-run gravitas-render; do
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version)
    [ "$answer" = "$program $version" ] || fail "$program --version said '$answer'"
    # sed reads the whole page: no reader stops early, so no writer gets SIGPIPE under pipefail.
    zcat "$prefix/share/man/man1/$program.1.gz" | sed -n 1,2p | grep -q "^\.TH .*\"$program $version\"" ||
        fail "the manual page of $program does not name version $version"
done

echo "== a movie filmed without a display"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/gravitas-render" --steps 10 --every 5 \
    --size 160x120 --out "$scratch/movie.mp4" "$prefix/share/gravitas/examples/Figure Eight.nbs"
file -b "$scratch/movie.mp4" | grep -q "^ISO Media" || fail "gravitas-render made no MP4 movie"

echo "== document type"
docs=$scratch/docs
mkdir "$docs"
"$prefix/bin/gravitas-run" --steps 0 --save "$docs/saved.nbs" \
    "$source_dir/tests/data/scenarios/figure_eight.nbs"
cp "$docs/saved.nbs" "$docs/saved"
plist_start='<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>'
# Documents saved without the simulation's parameters start with their bodies or their views.
printf '%s\n\t<key>Bodies</key>\n\t<dict/>\n</dict>\n</plist>\n' "$plist_start" >"$docs/bodies"
printf '%s\n\t<key>Views</key>\n\t<dict/>\n</dict>\n</plist>\n' "$plist_start" >"$docs/views"
printf '%s\n\t<key>CFBundleName</key>\n\t<string>Other</string>\n</dict>\n</plist>\n' \
    "$plist_start" >"$docs/other"
cp "$docs/other" "$docs/other.plist"

# expect_types DESCRIPTION FILE=TYPE...: Qt's MIME database in this environment names TYPE.
expect_types() {
    local what=$1 pair
    shift
    for pair in "$@"; do
        local path=${pair%%=*} type=${pair#*=} got
        got=$("$mime_type_of" "$docs/$path")
        [ "$got" = "$type" ] || fail "$what: $path is $got, not $type"
    done
}
export XDG_DATA_HOME=$scratch/no-home
PKGSYSTEM_ENABLE_FSYNC=0 update-mime-database "$prefix/share/mime" 2>/dev/null
XDG_DATA_DIRS=$prefix/share:/usr/share expect_types "prefix before the system" \
    saved.nbs=$doctype other.plist=application/xml other=application/xml
# Qt 6.4 lets the last database of XDG_DATA_DIRS that recognises a file's content win, whatever
# the priorities, so content is checked in one database made as installing under /usr makes it.
system=$scratch/system
mkdir -p "$system/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$prefix/share/mime/packages/$id.xml" \
    "$system/mime/packages/"
PKGSYSTEM_ENABLE_FSYNC=0 update-mime-database "$system/mime" 2>/dev/null
XDG_DATA_DIRS=$system expect_types "one system database" \
    saved.nbs=$doctype saved=$doctype bodies=$doctype views=$doctype other=application/xml \
    other.plist=application/xml

echo "== Debian package"
# package DIR: cpack's packages in DIR.
package() {
    "$cpack" -G DEB -B "$1" --config "$build/CPackConfig.cmake" >"$scratch/cpack.out" 2>&1 ||
        fail "cpack failed: $(cat "$scratch/cpack.out")"
}
if env -u DEBEMAIL "$cpack" -G DEB -B "$scratch/anonymous" --config "$build/CPackConfig.cmake" \
    >"$scratch/cpack.out" 2>&1; then
    fail "cpack made a package without DEBEMAIL"
fi
grep -q "maintainer is unknown: set DEBFULLNAME" "$scratch/cpack.out" ||
    fail "cpack did not say why it refused: $(cat "$scratch/cpack.out")"
export DEBFULLNAME=${DEBFULLNAME:-Gravitas install test} DEBEMAIL=${DEBEMAIL:-install-test@example.org}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}
package "$scratch/package"
debs=("$scratch"/package/gravitas_"$version"_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no gravitas_${version}_*.deb"
deb=${debs[0]}
# Each line: mode, owner, size, date, time, then the name, which may hold blanks.
# package_files DEB: the files it installs under /usr, one a line.
package_files() {
    # Each line: mode, owner, size, date, time, then the name, which may hold blanks.
    dpkg-deb --contents "$1" | sed -E 's/^([^ ]+ +){5}//' | grep -v '/$' | sed 's|^\./usr/||' |
        sort
}
main_package=$(printf '%s\n' "$main_package" share/doc/gravitas/changelog.gz | sort)
contents=$(package_files "$deb")
[ "$contents" = "$main_package" ] ||
    fail "the package's files differ:"$'\n'"$(diff <(echo "$main_package") <(echo "$contents"))"
python_debs=()
if [ ${#python_expected[@]} -gt 0 ]; then
    python_debs=("$scratch"/package/python3-gravitas_"$version"_*.deb)
    [ -f "${python_debs[0]}" ] || fail "cpack made no python3-gravitas_${version}_*.deb"
    python_wanted=$(printf '%s\n' "${python_expected[@]}" share/doc/python3-gravitas/changelog.gz | sort)
    contents=$(package_files "${python_debs[0]}")
    [ "$contents" = "$python_wanted" ] ||
        fail "the Python package's files differ:"$'\n'"$(diff <(echo "$python_wanted") <(echo "$contents"))"
    python_depends=$(dpkg-deb --field "${python_debs[0]}" Depends)
    for needed in python3 python3-numpy libqt6gui6 libegl1 libgl1-mesa-dri; do
        [[ $python_depends == *"$needed"* ]] ||
            fail "the Python package does not depend on $needed: $python_depends"
    done
fi
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libexpat1 libtiff6 libavcodec59 libavformat59 libswscale6 \
    libegl1 libgl1-mesa-dri qt6-qpa-plugins; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done

[ "$(dpkg-deb --field "$deb" Maintainer)" = "$DEBFULLNAME <$DEBEMAIL>" ] ||
    fail "the maintainer is not $DEBFULLNAME <$DEBEMAIL>"
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/gravitas/changelog.gz | zcat)
grep -q "^ -- $DEBFULLNAME <$DEBEMAIL>  " <<<"$changelog" ||
    fail "the changelog does not name the maintainer: $changelog"

echo "== lintian"
lintian --fail-on error,warning --no-tag-display-limit "$deb" "${python_debs[@]}" ||
    fail "lintian found errors or warnings"

echo "== the same build packs the same bytes"
package "$scratch/again"
for made in "$deb" "${python_debs[@]}"; do
    cmp "$made" "$scratch/again/${made##*/}" || fail "packing ${made##*/} again gave other bytes"
done

if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null; then
    echo "== skipped: installing the package in a scratch root needs root and dpkg"
    exit 0
fi
echo "== install and remove the package in a scratch root"
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The libraries it depends on are the host's, not the scratch root's.
dpkg --root="$root" --log="$scratch/dpkg.log" --force-depends --install "$deb" \
    "${python_debs[@]}" >"$scratch/dpkg.out" 2>&1 ||
    fail "dpkg --install failed: $(cat "$scratch/dpkg.out")"
packages=(gravitas)
[ ${#python_debs[@]} -eq 0 ] || packages+=(python3-gravitas)
for package in "${packages[@]}"; do
    dpkg --root="$root" --status "$package" | grep -qx 'Status: install ok installed' ||
        fail "dpkg does not list $package as installed"
done
for f in "${expected[@]}"; do
    # py.typed, the typing marker, is empty.
    [ -s "$root/usr/$f" ] || { [ "${f##*/}" = py.typed ] && [ -e "$root/usr/$f" ]; } ||
        fail "the package did not install $f"
done
if [ ${#python_debs[@]} -gt 0 ]; then
    # Debian's interpreter, which the module is built for, finds it where Debian looks.
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY PYTHONPATH="$root/usr/lib/python3/dist-packages" \
        /usr/bin/python3 -B -c 'import gravitas, sys; s = gravitas.load(sys.argv[1]); s.step(10)
print(len(s), gravitas.render(s, size=(32, 24)).shape)' "$root/usr/share/gravitas/examples/Figure Eight.nbs")
    [ "$answer" = "3 (24, 32, 3)" ] || fail "the installed module said '$answer'"
fi
dpkg --root="$root" --log="$scratch/dpkg.log" --remove "${packages[@]}" \
    >"$scratch/dpkg.out" 2>&1 || fail "dpkg --remove failed: $(cat "$scratch/dpkg.out")"
left=$(find "$root/usr" -mindepth 1 2>/dev/null || true)
[ -z "$left" ] || fail "removing the package left: $left"
echo "installed, checked, packaged, and installed and removed in a scratch root"
