#!/usr/bin/env bash
# CPack's .deb carries, in Debian's layout for games, the launcher, the game, the
# data the build made, the desktop entry, the AppStream metainfo, the icons, the
# manual page, the copyright file and the changelog. Its version names the
# Debian release it was built on (1.0.0+deb13), as does its changelog; the
# metainfo names the project's version. It depends on exactly the packages that
# own the libraries the game links, SDL's being sdl12-compat's at no lower a
# version than the game was built with, and on nothing that only building needs:
# the data ships already rendered.
source "$(dirname "$0")/../arguments.sh"
need_arguments 2 "BUILD_DIR PROJECT_VERSION" "$@"
BUILD=$1
PROJECT_VERSION=$2
# The release the package is built on and for.
VERSION_ID=$(. /etc/os-release && echo "${VERSION_ID:-}")
if [[ -n $VERSION_ID ]]; then
    VERSION=$PROJECT_VERSION+deb$VERSION_ID
else
    VERSION=$PROJECT_VERSION+$(. /etc/os-release && echo "$VERSION_CODENAME")
fi
WORK=$BUILD/tests/install/deb_contents.out
rm -rf "$WORK"
mkdir -p "$WORK"

fail() {
    echo "FAIL: $*" >&2
    echo "(package in $BUILD/tests/install/deb, contents in $WORK)" >&2
    exit 1
}
step() { echo "-- $*"; }

readonly GAME=usr/libexec/solvane/solvane
readonly DATA=usr/share/games/solvane
readonly DOC=usr/share/doc/solvane
readonly DATA_FILES=(
    gfx/deck_default.bmp gfx/deck_2x.cells gfx/deck_4x.cells gfx/icon.bmp
    font/data/font1/font.ini font/data/font1/font.raw font/data/font1/font.dat
    font/data/font2/font.ini font/data/font2/font.raw font/data/font2/font.dat
)
# Packages that only building needs; none may be a dependency.
readonly BUILD_ONLY='^(build-essential|cmake|pkg-config|gcc|g\+\+|clang|make|gnome-cards-data|librsvg.*|libfreetype.*|fonts-dejavu.*|libcairo.*)$'
readonly SDL_LIBRARY=libSDL-1.2.so.0
readonly SDL_SOURCE=sdl12-compat

debs=("$BUILD"/tests/install/deb/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] ||
    fail "expected one package in $BUILD/tests/install/deb, found: ${debs[*]}"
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
for field in Maintainer Description Homepage; do
    [[ -n $(dpkg-deb -f "$DEB" "$field") ]] || fail "the package has no $field"
done

step "contents"
dpkg-deb -c "$DEB" | awk '{ print $1, $6 }' >"$WORK/contents"
while IFS='|' read -r path mode; do
    grep -qxF -- "$mode ./$path" "$WORK/contents" ||
        fail "the package lacks ./$path with mode $mode: $(grep -F -- "./$path" "$WORK/contents" || echo absent)"
done <<EOF
usr/games/solvane|-rwxr-xr-x
$GAME|-rwxr-xr-x
usr/share/applications/solvane.desktop|-rw-r--r--
usr/share/icons/hicolor/16x16/apps/solvane.png|-rw-r--r--
usr/share/icons/hicolor/256x256/apps/solvane.png|-rw-r--r--
usr/share/icons/hicolor/scalable/apps/solvane.svg|-rw-r--r--
usr/share/man/man6/solvane.6.gz|-rw-r--r--
$DOC/copyright|-rw-r--r--
$DOC/changelog.gz|-rw-r--r--
$(printf "$DATA/%s|-rw-r--r--\n" "${DATA_FILES[@]}")
EOF
# Everything lies under /usr: nothing that CPack made along the way, such as
# the files it runs dpkg-shlibdeps with, is left in the package.
outside=$(awk '$2 != "./" && $2 !~ /^\.\/usr\// { print $2 }' "$WORK/contents")
[[ -z $outside ]] || fail "the package holds files outside /usr: $outside"
ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT"
for file in "${DATA_FILES[@]}"; do
    cmp -s "$BUILD/$file" "$ROOT/$DATA/$file" ||
        fail "the package's $file differs from $BUILD/$file"
done

step "the game is stripped and hardened"
readelf -SW "$ROOT/$GAME" >"$WORK/sections"
readelf -lW "$ROOT/$GAME" >"$WORK/segments"
readelf -dW "$ROOT/$GAME" >"$WORK/dynamic"
readelf --dyn-syms -W "$ROOT/$GAME" >"$WORK/imports"
# Each row: what | the readelf output | an extended regular expression that
# must match it or, after !, must not.
while IFS='|' read -r what file pattern; do
    if [[ $pattern == '!'* ]]; then
        ! grep -qE -- "${pattern#!}" "$WORK/$file" || fail "the game is not $what"
    else
        grep -qE -- "$pattern" "$WORK/$file" || fail "the game is not $what"
    fi
done <<'EOF'
stripped of its symbol table|sections|!\] \.symtab 
stripped of debugging information|sections|!\] \.debug_
stripped of the compiler's .comment section|sections|!\] \.comment 
stripped of the .note section|sections|!\] \.note 
position-independent|dynamic|\(FLAGS_1\).*PIE
linked with read-only relocations|segments|GNU_RELRO
linked to bind all symbols at start-up|dynamic|\(FLAGS\).*BIND_NOW
built with the stack protector|imports|__stack_chk_fail
built with fortified libc calls|imports|__[a-z]+_chk@
EOF

step "the changelog and the metainfo name this version"
changelog_version=$(dpkg-parsechangelog -l "$ROOT/$DOC/changelog.gz" -S Version)
[[ $changelog_version == "$VERSION" ]] ||
    fail "the changelog's newest entry is $changelog_version, not $VERSION"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$ROOT/$DOC/changelog.gz" -S Date)" +%F)
metainfo=("$ROOT"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f ${metainfo[0]} ]] ||
    fail "expected one metainfo file in /usr/share/metainfo, found: ${metainfo[*]}"
# The newest release comes first.
newest_release=$(grep -m1 -o '<release [^>]*>' "${metainfo[0]}")
[[ $newest_release == *"version=\"$PROJECT_VERSION\""* ]] ||
    fail "the metainfo's newest release is $newest_release, not version $PROJECT_VERSION"
[[ $newest_release == *"date=\"$changelog_date\""* ]] ||
    fail "the metainfo's newest release is $newest_release, not of the changelog's date $changelog_date"
homepage=$(sed -n 's:.*<url type="homepage">\(.*\)</url>.*:\1:p' "${metainfo[0]}")
[[ $homepage == "$(dpkg-deb -f "$DEB" Homepage)" ]] ||
    fail "the metainfo's homepage $homepage is not the package's $(dpkg-deb -f "$DEB" Homepage)"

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

# Each library the game links must be owned by a dependency, and each
# dependency must own one of them. Owners only: a name that a package merely
# provides may be satisfied by another package, with another library.
mapfile -t needed < <(readelf -d "$ROOT/$GAME" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
((${#needed[@]} > 0)) || fail "readelf found no linked library in $GAME"
declare -A justified=()
for library in "${needed[@]}"; do
    mapfile -t owners < <(dpkg -S "*/$library" 2>/dev/null | grep -v '^diversion' | sed 's/: .*//' |
        tr ',' '\n' | sed 's/:.*//; s/[[:space:]]//g' | sort -u)
    ((${#owners[@]} > 0)) || fail "no installed package owns $library"
    found=
    for name in "${depends[@]}"; do
        for owner in "${owners[@]}"; do
            if [[ $name == "$owner" ]]; then
                found=$name
                justified[$name]=1
            fi
        done
    done
    [[ -n $found ]] || fail "$library is linked, but no dependency owns it (owners: ${owners[*]})"
    echo "$library: $found"
    [[ $library != "$SDL_LIBRARY" ]] || sdl_dependency=$found
done
for name in "${depends[@]}"; do
    [[ -n ${justified[$name]:-} ]] || fail "the dependency $name owns no library the game links"
done

# Which package owns libSDL-1.2 differs between releases (sdl12-compat's shim
# on Debian 12, where libsdl1.2debian is the classic SDL 1.2; libsdl1.2debian
# itself on 13), so the dependency is judged by where it comes from and by its
# bound: one that the classic SDL 1.2 (1.2.15) could satisfy lets apt install a
# library the game is not made for.
[[ -n ${sdl_dependency:-} ]] || fail "the game does not link $SDL_LIBRARY"
source=$(dpkg-query -W -f='${source:Package}' "$sdl_dependency")
[[ $source == "$SDL_SOURCE" ]] ||
    fail "the SDL dependency $sdl_dependency is built from $source, not from $SDL_SOURCE"
bound=$(sed 's/,/\n/g' <<<"$DEPENDS" | sed -n "s/^ *$sdl_dependency *(>= *\([^)]*\)).*/\1/p")
built_with=$(pkg-config --modversion sdl)
[[ -n $bound ]] && dpkg --compare-versions "$bound" ge "$built_with" ||
    fail "the dependency on $sdl_dependency is not bound to at least $built_with, the SDL the game was built with: ${bound:-no bound}"
echo "SDL: $sdl_dependency (>= $bound), from $source"
echo "PASS"
