#!/usr/bin/env bash
# Without gfx/deck_default.bmp the game says so, paints nothing but the table's
# background, and still answers the mouse and the keyboard.
source "$(dirname "$0")/harness.sh"

PLACE=$WORK/no-sheet
mkdir -p "$PLACE"
cp -r "$BUILD/font" "$PLACE/font"

background_only() {
    shoot "$1"
    check_regions "$SHOT" \
        "where the stock's top card would be|$(squared_top_centre "$STOCK_X" "$STOCK_Y" 24)|background" \
        "where column 7's top card would be|$(card_centre "$(column_x 7)" "$(column_y 7 6)")|background" \
        "where the first foundation would be|$(card_centre "${PILE_X[FIRST_FOUNDATION_PILE]}" "${PILE_Y[FIRST_FOUNDATION_PILE]}")|background" \
        "the whole screen|0,0,800,600|background"
}

start_display
start_game "$PLACE"
await 10 "the screen never showed the background alone" background_only start

step "input is still handled: stock click, drag, N, R"
xdotool mousemove "${STOCK_MIDDLE[@]}" click 1
xdotool mousemove $(($(column_x 1) + CARD_MIDDLE_X)) $(($(column_y 1 0) + CARD_MIDDLE_Y)) mousedown 1 \
    mousemove 200 300 mousemove 300 420 mouseup 1
xdotool key n key r
await 5 "pictures appeared without a card sheet" background_only after-input

step "Escape ends the program"
xdotool key Escape
await_exit 5 "Escape"
[[ $EXIT_STATUS -eq 0 ]] || fail "Escape ended the game with status $EXIT_STATUS; $(game_output)"
mapfile -t lines <"$WORK/stdout"
[[ ${#lines[@]} -eq 1 && ${lines[0]} =~ ^"Unable to load deck.bmp: ". ]] ||
    fail "expected one line \"Unable to load deck.bmp: \" and SDL's reason on stdout, got: ${lines[*]:-nothing}"
echo "${lines[0]}"
echo "PASS"
