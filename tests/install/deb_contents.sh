#!/usr/bin/env bash
# CPack's .deb carries the launcher, the game, the data the build made, the
# desktop entry and the icons, under /usr. It depends on exactly the packages
# that provide the libraries the game links, and on nothing that only building
# needs: the data ships already rendered.
set -euo pipefail

[[ $# -eq 3 ]] || {
    echo "usage: $0 BUILD_DIR CPACK VERSION" >&2
    exit 2
}
BUILD=$1
CPACK=$2
VERSION=$3
WORK=$BUILD/tests/install/deb_contents.out
rm -rf "$WORK"
mkdir -p "$WORK"

fail() {
    echo "FAIL: $*" >&2
    echo "(package and logs in $WORK)" >&2
    exit 1
}
step() { echo "-- $*"; }

readonly GAME=usr/libexec/solvane/solvane
readonly DATA_FILES=(
    gfx/deck_default.bmp
    font/data/font1/font.ini font/data/font1/font.raw font/data/font1/font.dat
    font/data/font2/font.ini font/data/font2/font.raw font/data/font2/font.dat
)
# Packages that only building needs; none may be a dependency.
readonly BUILD_ONLY='^(build-essential|cmake|pkg-config|gcc|g\+\+|clang|make|gnome-cards-data|librsvg.*|libfreetype.*|fonts-dejavu.*|libcairo.*)$'

step "cpack -G DEB"
"$CPACK" -G DEB -B "$WORK" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n5 "$WORK/cpack.log")"
debs=("$WORK"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made ${#debs[@]} packages: ${debs[*]}"
DEB=${debs[0]}
echo "package: $(basename "$DEB"), $(stat -c %s "$DEB") bytes," \
    "installed size $(dpkg-deb -f "$DEB" Installed-Size) KiB"

step "control fields"
while IFS='|' read -r field expected; do
    actual=$(dpkg-deb -f "$DEB" "$field")
    [[ $actual == "$expected" ]] || fail "$field is \"$actual\", not \"$expected\""
done <<EOF
Package|solvane
Version|$VERSION
Section|games
Architecture|$(dpkg --print-architecture)
EOF
for field in Maintainer Description; do
    [[ -n $(dpkg-deb -f "$DEB" "$field") ]] || fail "the package has no $field"
done

step "contents"
dpkg-deb -c "$DEB" | awk '{ print $1, $6 }' >"$WORK/contents"
while IFS='|' read -r path mode; do
    grep -qxF -- "$mode ./$path" "$WORK/contents" ||
        fail "the package lacks ./$path with mode $mode: $(grep -F -- "./$path" "$WORK/contents" || echo absent)"
done <<EOF
usr/bin/solvane|-rwxr-xr-x
$GAME|-rwxr-xr-x
usr/share/applications/solvane.desktop|-rw-r--r--
usr/share/icons/hicolor/48x48/apps/solvane.png|-rw-r--r--
usr/share/icons/hicolor/128x128/apps/solvane.png|-rw-r--r--
$(printf 'usr/share/solvane/%s|-rw-r--r--\n' "${DATA_FILES[@]}")
EOF
ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT"
for file in "${DATA_FILES[@]}"; do
    cmp -s "$BUILD/$file" "$ROOT/usr/share/solvane/$file" ||
        fail "the package's $file differs from $BUILD/$file"
done

step "dependencies"
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $DEPENDS"
# Package names only: alternatives split, versions and architectures dropped.
mapfile -t depends < <(sed 's/[,|]/\n/g' <<<"$DEPENDS" |
    sed 's/(.*)//; s/:.*//; s/[[:space:]]//g; /^$/d')
((${#depends[@]} > 0)) || fail "the package depends on nothing"
for name in "${depends[@]}"; do
    [[ $name != *-dev ]] || fail "the package depends on the development package $name"
    [[ ! $name =~ $BUILD_ONLY ]] || fail "the package depends on $name, which only building needs"
done

# Each library the game links must be provided by a dependency, and each
# dependency must provide one of them: the packages that own a file of that
# name on this machine, or a name those packages provide.
mapfile -t needed < <(readelf -d "$ROOT/$GAME" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
((${#needed[@]} > 0)) || fail "readelf found no linked library in $GAME"
declare -A justified=()
for library in "${needed[@]}"; do
    providers=()
    while read -r owner; do
        providers+=("$owner")
        while read -r provided; do
            [[ -n $provided ]] && providers+=("$provided")
        done < <(dpkg-query -W -f='${Provides}\n' "$owner" | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g')
    done < <(dpkg -S "*/$library" 2>/dev/null | grep -v '^diversion' | sed 's/: .*//' |
        tr ',' '\n' | sed 's/:.*//; s/[[:space:]]//g' | sort -u)
    ((${#providers[@]} > 0)) || fail "no installed package owns $library"
    found=
    for name in "${depends[@]}"; do
        for provider in "${providers[@]}"; do
            if [[ $name == "$provider" ]]; then
                found=$name
                justified[$name]=1
            fi
        done
    done
    [[ -n $found ]] || fail "$library is linked, but no dependency provides it (any of: ${providers[*]})"
    echo "$library: $found"
done
for name in "${depends[@]}"; do
    [[ -n ${justified[$name]:-} ]] || fail "the dependency $name provides no library the game links"
done
echo "PASS"
