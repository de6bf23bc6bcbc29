#!/usr/bin/env bash
# Full screen and a window, under openbox on a 1920x1080 screen as players
# have it. Full screen, the bars beside the table are felt and the game holds
# the pointer; F11 gives a centred 4:3 window of three quarters of the
# screen's height, with the game's icon, that leaves the pointer to other
# clients, and F11 again
# covers the screen. The window is resized to three sizes: each time the
# table is drawn whole at the window's size with crisp cards, and a card
# dragged with the real pointer lands where it is drawn (Ctrl+Z then takes it
# back for the next size). Last, back in full screen, the screen shrinks under
# the game (xrandr) and the whole table shows at the new size.
#
# Usage: window.sh SOLVANE BUILD_DIR FIXED_TIME_LIBRARY PRINT_DEAL GRAB_POINTER
source "$(dirname "$0")/harness.sh"
FIXED_TIME=${3:?the fixed-time library}
PRINT_DEAL=${4:?print_deal}
GRAB_POINTER=${5:?grab_pointer}
readonly SHARPNESS_LIMIT=2.5

# What players get: the game picks its rendering path itself.
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
command -v xrandr >/dev/null || fail "xrandr is not installed"

# Sets DEAL_SECOND, DRAG_FROM, DRAG_TO, COLUMN_TOPS and the rest.
eval "$("$PRINT_DEAL" --find 1700000000)" || fail "print_deal found no deal"

# Sets WIN_X, WIN_Y, WIN_W and WIN_H to the inside of the game's window.
window_geometry() {
    read -r WIN_X WIN_Y WIN_W WIN_H < <(xwininfo -id "$WINDOW" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
}

# The await check for a window of W x H (or, with "smaller", any window
# smaller than the screen both ways).
window_is() {
    window_geometry
    REASON="the window is ${WIN_W}x$WIN_H+$WIN_X+$WIN_Y"
    if [[ $1 == smaller ]]; then
        ((WIN_W < SCREEN_W && WIN_H < SCREEN_H))
    else
        [[ ${WIN_W}x$WIN_H == "$1" ]]
    fi
}

# The await check for bars of felt beside the table, on a fresh screenshot.
felt_beside_table() {
    shoot "$1"
    dealt_table "$SHOT" || return 1
    ((TABLE_LEFT > 0)) || return 0
    local bars
    bars=$(convert "$SHOT" \( -clone 0 -crop "${TABLE_LEFT}x${SCREEN_H}+0+0" \) \
        \( -clone 0 -crop "${TABLE_LEFT}x${SCREEN_H}+$((SCREEN_W - TABLE_LEFT))+0" \) -delete 0 \
        +repage -append -depth 8 -unique-colors txt:- | awk 'NR > 1 { print $2 }')
    REASON="the bars beside the table are not all felt: $bars"
    [[ $bars == "($TABLE_COLOUR)" ]]
}

# The view of the table in the window as it is now, its cards loaded.
view_window() {
    window_geometry
    use_view "$WIN_W" "$WIN_H" "$WIN_X" "$WIN_Y"
    load_sheet
}

view_screen() {
    use_view "$SCREEN_W" "$SCREEN_H"
    load_sheet
}

start_display 1920x1080
start_window_manager
load_sheet
step "start the game on the deal of second $DEAL_SECOND"
start_game "$BUILD" LD_PRELOAD="$FIXED_TIME" SOLVANE_TIME="$DEAL_SECOND"
await 10 "the dealt table never appeared full screen with felt beside it" felt_beside_table full
"$GRAB_POINTER" >/dev/null && fail "another client took the pointer from the full-screen game"

step "F11: a centred 4:3 window, three quarters of the screen's height, the pointer free"
xdotool key F11
# Centred within the few pixels of the window manager's frame.
centred_window() {
    window_is 1080x810 || return 1
    local dx=$((WIN_X - (SCREEN_W - WIN_W) / 2)) dy=$((WIN_Y - (SCREEN_H - WIN_H) / 2))
    ((dx * dx <= 100 && dy * dy <= 900))
}
await 10 "F11 left no centred 1080x810 window" centred_window
view_window
await 10 "the window does not show the dealt table" screen_dealt window
"$GRAB_POINTER" >/dev/null || fail "no other client could take the pointer from the window"
icon=$(xprop -id "$WINDOW" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]* x [0-9]*\)).*/\1/p')
[[ $icon == "64 x 64" ]] || fail "the window carries no 64x64 icon of the game's: ${icon:-none}"

step "F11 again covers the screen"
xdotool key F11
await 10 "F11 did not cover the screen again" window_is "${SCREEN_W}x$SCREEN_H"
view_screen
await 10 "full screen again does not show the dealt table" felt_beside_table full-again

xdotool key F11
await 10 "F11 left no window" window_is smaller
moved=${COLUMN_TOPS[DRAG_FROM - 1]}
fx=$(column_x "$DRAG_FROM") fy=$(column_y "$DRAG_FROM" $((DRAG_FROM - 1)))
tx=$(column_x "$DRAG_TO") ty=$(column_y "$DRAG_TO" "$DRAG_TO")
dragged() {
    shoot "$1"
    check_regions "$SHOT" "column $DRAG_TO's new top|$(card_centre "$tx" "$ty")|$moved"
}
for size in 1400x700 1000x750 600x450; do
    step "the window made $size: the table at its size, crisp, and a drag lands where it is drawn"
    xdotool windowsize "$WINDOW" "${size%x*}" "${size#*x}"
    await 10 "the window did not take the size $size" window_is "$size"
    view_window
    await 10 "the window of $size does not show the dealt table" screen_dealt "dealt-$size"
    if ((CARD_W > CARD_WIDTH)); then
        x=$(screen_x "$(column_x 7)") y=$(screen_y "$(column_y 7 6)")
        difference=$(card_sharpness "${COLUMN_TOPS[6]}" "$x" "$y" "$SHOT")
        echo "column 7's top card, ${CARD_W}x$CARD_H: mean difference $difference from the vector deck"
        awk -v m="$difference" -v l="$SHARPNESS_LIMIT" 'BEGIN { exit !(m <= l) }' ||
            fail "the cards at $size differ from the vector deck by $difference, more than $SHARPNESS_LIMIT"
    fi
    drag_between $((fx + CARD_MIDDLE_X)) $((fy + CARD_MIDDLE_Y)) $((tx + CARD_MIDDLE_X)) $((ty + CARD_MIDDLE_Y))
    await 10 "the dragged card did not land on column $DRAG_TO at $size" dragged "dragged-$size"
    xdotool key ctrl+z
    await 10 "Ctrl+Z did not take the drag back at $size" screen_dealt "undone-$size"
done

step "F11 covers the screen; then the screen shrinks to 1280x720 under the game"
xdotool key F11
await 10 "F11 did not cover the screen again" window_is "${SCREEN_W}x$SCREEN_H"
view_screen
await 10 "full screen does not show the dealt table" felt_beside_table full-before-xrandr
# Xvfb's one output keeps its mode, which xrandr reports as an error once it
# has changed the screen's size.
xrandr --fb 1280x720 >/dev/null 2>&1 || true
SCREEN_W=1280 SCREEN_H=720
await 10 "the window did not follow the screen to 1280x720" window_is 1280x720
view_screen
await 10 "the whole table does not show at 1280x720" felt_beside_table after-xrandr

escape_ends_cleanly
echo "PASS"
