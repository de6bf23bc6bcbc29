#!/usr/bin/env bash
# The fallback on a 1920x1080 screen: without the larger card pictures the game
# shows its 800x600 table, which SDL scales to the screen, and one line says
# why. Played with no window manager, or with one that died and left its mark
# on the root window (naming a window that is gone): nobody answers SDL's
# full-screen request, so the game must make its window cover the screen
# itself rather than leave an 800x600 window in the middle. The scaled table
# then lies where the screen's own would (s = 1.8, black bars of 240 pixels),
# and a press on the stock there deals a card.
#
# Usage: scaled_fallback.sh SOLVANE BUILD_DIR none|dead
source "$(dirname "$0")/harness.sh"
MANAGER=${3:?none or dead}
readonly SIZE=1920x1080

# What players get: the game picks its rendering path itself.
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

# A working directory with the 800x600 sheet and the fonts, and no larger set.
GAME_DIR=$WORK/game
mkdir -p "$GAME_DIR/gfx"
ln -s "$BUILD/gfx/deck_default.bmp" "$GAME_DIR/gfx/deck_default.bmp"
ln -s "$BUILD/font" "$GAME_DIR/font"

start_display "$SIZE"
case $MANAGER in
none) ;;
dead) leave_dead_window_manager ;;
*) fail "no such window manager case: $MANAGER" ;;
esac

step "start the game ($MANAGER window manager) without the larger pictures"
start_game "$GAME_DIR"
covers_screen() {
    local geometry
    geometry=$(xwininfo -id "$WINDOW" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }')
    REASON="the window is $geometry"
    [[ $geometry == "$SIZE+0+0" ]]
}
await 10 "the window does not cover the $SIZE screen" covers_screen
line="Solvane: gfx/deck_2x.cells cannot be opened: No such file or directory; the table is scaled to the screen instead"
[[ $(cat "$WORK/stderr") == "$line" ]] || fail "standard error is not the one line \"$line\"; $(game_output)"

# Flat parts of the table, scaled, keep their colour inside: the background
# between the piles, and the empty waste before and after the stock's card.
readonly WASTE_X=${PILE_X[WASTE_PILE]} WASTE_Y=${PILE_Y[WASTE_PILE]}
waste_centre=$(card_centre "$WASTE_X" "$WASTE_Y")
scaled_table() {
    shoot scaled
    check_regions "$SHOT" "background between stock and column 1|$(table_rect 20 120 1 1)|background" \
        "background below the columns|$(table_rect 400 500 1 1)|background" \
        "the empty waste|$waste_centre|background" || return 1
    local bars
    bars=$(convert "$SHOT" \( -clone 0 -crop "${TABLE_LEFT}x${SCREEN_H}+0+0" \) \
        \( -clone 0 -crop "${TABLE_LEFT}x${SCREEN_H}+$((SCREEN_W - TABLE_LEFT))+0" \) -delete 0 \
        +repage -append -format '%[fx:maxima]' info:)
    REASON="the bars beside the table are not black"
    [[ $bars == 0 ]]
}
await 10 "the table is not scaled to the screen" scaled_table

step "a press on the stock, where the scaled table shows it, deals a card"
read -r sx sy < <(screen_point "${STOCK_MIDDLE[@]}")
xdotool mousemove "$sx" "$sy" click 1
dealt() {
    shoot dealt
    REASON="the waste shows nothing"
    ! check_regions "$SHOT" "the waste|$waste_centre|background"
}
await 10 "the stock dealt no card to the waste" dealt

escape_ends_cleanly
echo "PASS"
