#!/usr/bin/env bash
# `cmake --install` into a fresh prefix (with a space in its name) lays out the
# launcher, the game, its data, the desktop entry, the AppStream metainfo and
# the icons, in Debian's layout for games. The launcher starts the game on a
# dealt table from an unrelated working directory, and so it does again once
# the whole tree has been moved, however the launcher is reached: through a
# symbolic link on PATH, through a symbolically linked directory (as /bin is
# usr/bin on a merged-/usr system), or both. Escape ends it with status 0 each
# time.
source "$(dirname "$0")/../arguments.sh"
need_arguments 2 "BUILD_DIR CMAKE" "$@"
BUILD=$1
CMAKE=$2
# The harness starts whatever SOLVANE names; that is the installed launcher,
# set once the tree exists.
source "$(dirname "$0")/../e2e/harness.sh" launcher-not-installed-yet "$BUILD"

PREFIX="$WORK/install root"
ELSEWHERE=$WORK/elsewhere
mkdir -p "$ELSEWHERE"

readonly DATA_FILES=(
    gfx/deck_default.bmp gfx/deck_2x.cells gfx/deck_4x.cells gfx/icon.bmp
    font/data/font1/font.ini font/data/font1/font.raw font/data/font1/font.dat
    font/data/font2/font.ini font/data/font2/font.raw font/data/font2/font.dat
)
# Desktops pick the size nearest to what they show: menus and panels the small
# ones, launchers and software centres the large ones.
readonly REQUIRED_ICON_SIZES=(16 22 24 32 48 64 128 256)

step "cmake --install into \"$PREFIX\""
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n5 "$WORK/install.log")"

step "the launcher is an executable POSIX sh script"
LAUNCHER=$PREFIX/games/solvane
[[ -x $LAUNCHER ]] || fail "$LAUNCHER is missing or not executable"
[[ $(head -n1 "$LAUNCHER") == '#!/bin/sh' ]] || fail "$LAUNCHER does not start with #!/bin/sh"
if command -v dash >/dev/null; then
    dash -n "$LAUNCHER" || fail "$LAUNCHER is not valid POSIX sh"
fi

step "the data is the data the build made"
data_dir=$PREFIX/share/games/solvane
for file in "${DATA_FILES[@]}"; do
    [[ -f $data_dir/$file ]] || fail "$data_dir/$file is missing"
    cmp -s "$BUILD/$file" "$data_dir/$file" || fail "$data_dir/$file differs from $BUILD/$file"
done

step "the desktop entry names the installed command and icon"
desktop=$PREFIX/share/applications/solvane.desktop
[[ -f $desktop ]] || fail "$desktop is missing"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
else
    echo "desktop-file-validate is not installed (package desktop-file-utils); not validated"
fi
entry_value() { sed -n "s/^$1=//p" "$desktop"; }
exec_command=$(entry_value Exec)
icon_name=$(entry_value Icon)
[[ $(PATH="$PREFIX/games" command -v "$exec_command") == "$LAUNCHER" ]] ||
    fail "Exec=$exec_command is not the installed launcher $LAUNCHER"

step "the AppStream metainfo validates and launches the installed desktop entry"
metainfo=("$PREFIX"/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f ${metainfo[0]} ]] ||
    fail "expected one metainfo file in $PREFIX/share/metainfo, found: ${metainfo[*]}"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
[[ $launchable == "$(basename "$desktop")" ]] ||
    fail "the metainfo launches \"$launchable\", not the installed $(basename "$desktop")"
# --no-net: the homepage and screenshot URLs are not fetched, since tests run
# offline and the default homepage is a placeholder.
appstreamcli validate-tree --no-net "$PREFIX" >"$WORK/appstream.log" 2>&1 ||
    fail "appstreamcli validate-tree refused the installed tree: $(cat "$WORK/appstream.log")"

step "the icon is in the hicolor theme, transparent around the cards"
# Prints the alpha (0-255) of the pixel at X Y of FILE.
alpha_at() {
    convert "$1" -alpha extract -crop "1x1+$2+$3" +repage -depth 8 gray:- | od -An -tu1 | tr -d ' '
}
# Checks that the SIZE x SIZE PNG FILE shows opaque cards on transparency.
cards_on_transparency() {
    local file=$1 size=$2 what=$3 corner centre
    [[ $(identify -format '%m %wx%h' "$file") == "PNG ${size}x${size}" ]] ||
        fail "$what is $(identify -format '%m %wx%h' "$file"), not a ${size}x${size} PNG"
    corner=$(alpha_at "$file" 0 0)
    centre=$(alpha_at "$file" $((size / 2)) $((size / 2)))
    [[ $corner -eq 0 ]] || fail "$what's corner has alpha $corner, not transparent"
    [[ $centre -eq 255 ]] || fail "$what's centre has alpha $centre, not an opaque card"
}
icon_dir=$PREFIX/share/icons/hicolor
for size in "${REQUIRED_ICON_SIZES[@]}"; do
    [[ -f $icon_dir/${size}x${size}/apps/$icon_name.png ]] ||
        fail "no ${size}x${size} icon named $icon_name in $icon_dir"
done
for icon in "$icon_dir"/*/apps/"$icon_name".png; do
    size=${icon#"$icon_dir"/}
    size=${size%%x*}
    cards_on_transparency "$icon" "$size" "$icon"
done
# The scalable icon, drawn at a size no PNG has: square, and cards again.
scalable=$icon_dir/scalable/apps/$icon_name.svg
[[ -f $scalable ]] || fail "no scalable icon named $icon_name in $icon_dir"
rsvg-convert -w 96 -o "$WORK/scalable-96.png" "$scalable" 2>"$WORK/rsvg.log" ||
    fail "rsvg-convert cannot draw $scalable: $(cat "$WORK/rsvg.log")"
cards_on_transparency "$WORK/scalable-96.png" 96 "$scalable drawn at 96 px"

start_display
load_sheet

# Starts the game through COMMAND from the unrelated directory, waits for the
# dealt table and ends it with Escape.
play_and_quit() {
    local command=$1 shot=$2
    SOLVANE=$command
    start_game "$ELSEWHERE"
    await 10 "the dealt table never appeared" screen_dealt "$shot"
    echo "column tops: ${TOPS[*]}"
    xdotool key Escape
    await_exit 5 "Escape"
    [[ $EXIT_STATUS -eq 0 ]] || fail "Escape ended the game with status $EXIT_STATUS; $(game_output)"
    [[ ! -s $WORK/stdout ]] || fail "the game printed on stdout: $(cat "$WORK/stdout")"
}

step "start $LAUNCHER from $ELSEWHERE"
play_and_quit "$LAUNCHER" dealt

MOVED="$WORK/moved root"
mv "$PREFIX" "$MOVED"
# A link on PATH to the launcher; a directory that is a link to the tree's
# games/, as /bin is to usr/bin on merged-/usr; and a relative link to the
# launcher from a bin/ of the tree, that bin/ itself reached through a linked
# directory, so that both kinds of link lie on the one way.
mkdir -p "$WORK/path" "$MOVED/bin"
ln -s "../moved root/games/solvane" "$WORK/path/solvane"
ln -s "moved root/games" "$WORK/linked games"
ln -s ../games/solvane "$MOVED/bin/solvane"
ln -s "moved root/bin" "$WORK/linked bin"
ORIGINAL_PATH=$PATH

# Each row: how the launcher is reached | the command | what goes first on PATH
reaches=(
    "a symbolic link on PATH|solvane|$WORK/path"
    "a symbolically linked directory on PATH|solvane|$WORK/linked games"
    "a relative link in a symbolically linked directory|$WORK/linked bin/solvane|"
)
n=0
for row in "${reaches[@]}"; do
    IFS='|' read -r how command path_first <<<"$row"
    n=$((n + 1))
    step "move the installed tree and start it through $how"
    PATH=${path_first:+$path_first:}$ORIGINAL_PATH
    play_and_quit "$command" "dealt-moved-$n"
done
PATH=$ORIGINAL_PATH

echo "PASS"
