#!/usr/bin/env bash
# `cmake --install` into a fresh prefix (with a space in its name) lays out the
# launcher, the game, its data, the desktop entry and the icons. The launcher
# starts the game on a dealt table from an unrelated working directory, and so
# it does again once the whole tree has been moved and is reached through a
# symbolic link on PATH. Escape ends it with status 0 each time.
[[ $# -eq 2 ]] || {
    echo "usage: $0 BUILD_DIR CMAKE" >&2
    exit 2
}
BUILD=$1
CMAKE=$2
# The harness starts whatever SOLVANE names; that is the installed launcher,
# set once the tree exists.
source "$(dirname "$0")/../e2e/harness.sh" launcher-not-installed-yet "$BUILD"

PREFIX="$WORK/install root"
ELSEWHERE=$WORK/elsewhere
mkdir -p "$ELSEWHERE"

readonly DATA_FILES=(
    gfx/deck_default.bmp
    font/data/font1/font.ini font/data/font1/font.raw font/data/font1/font.dat
    font/data/font2/font.ini font/data/font2/font.raw font/data/font2/font.dat
)
# Desktops pick the size nearest to what they show; these two must be there.
readonly REQUIRED_ICON_SIZES=(48 128)

step "cmake --install into \"$PREFIX\""
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n5 "$WORK/install.log")"

step "the launcher is an executable POSIX sh script"
LAUNCHER=$PREFIX/bin/solvane
[[ -x $LAUNCHER ]] || fail "$LAUNCHER is missing or not executable"
[[ $(head -n1 "$LAUNCHER") == '#!/bin/sh' ]] || fail "$LAUNCHER does not start with #!/bin/sh"
if command -v dash >/dev/null; then
    dash -n "$LAUNCHER" || fail "$LAUNCHER is not valid POSIX sh"
fi

step "the data is the data the build made"
data_dir=$PREFIX/share/solvane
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
[[ $(PATH="$PREFIX/bin" command -v "$exec_command") == "$LAUNCHER" ]] ||
    fail "Exec=$exec_command is not the installed launcher $LAUNCHER"

step "the icon is in the hicolor theme, transparent around the cards"
# Prints the alpha (0-255) of the pixel at X Y of FILE.
alpha_at() {
    convert "$1" -alpha extract -crop "1x1+$2+$3" +repage -depth 8 gray:- | od -An -tu1 | tr -d ' '
}
icon_dir=$PREFIX/share/icons/hicolor
for size in "${REQUIRED_ICON_SIZES[@]}"; do
    [[ -f $icon_dir/${size}x${size}/apps/$icon_name.png ]] ||
        fail "no ${size}x${size} icon named $icon_name in $icon_dir"
done
for icon in "$icon_dir"/*/apps/"$icon_name".png; do
    size=${icon#"$icon_dir"/}
    size=${size%%x*}
    [[ $(identify -format '%m %wx%h' "$icon") == "PNG ${size}x${size}" ]] ||
        fail "$icon is $(identify -format '%m %wx%h' "$icon"), not a ${size}x${size} PNG"
    corner=$(alpha_at "$icon" 0 0)
    centre=$(alpha_at "$icon" $((size / 2)) $((size / 2)))
    [[ $corner -eq 0 ]] || fail "$icon's corner has alpha $corner, not transparent"
    [[ $centre -eq 255 ]] || fail "$icon's centre has alpha $centre, not an opaque card"
done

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

step "move the installed tree and start it through a symbolic link on PATH"
MOVED="$WORK/moved root"
mv "$PREFIX" "$MOVED"
mkdir -p "$WORK/path"
ln -s "../moved root/bin/solvane" "$WORK/path/solvane"
export PATH="$WORK/path:$PATH"
play_and_quit solvane dealt-moved

echo "PASS"
