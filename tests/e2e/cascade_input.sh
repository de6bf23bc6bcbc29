#!/usr/bin/env bash
# The A key's cascade plays on through key presses, ends on a quick click
# (xdotool's click reaches the game as a press and a release at once, so no
# frame ever sees the button held), and that click is then handled once: a
# click on the stock deals one card. A quit request during the cascade ends
# the game with status 0: the window manager's close (sent by our helper, as
# in quit_request.sh), SIGTERM and SIGINT, which SDL turns into quit requests.
# The click and each quit request come after more pointer motion than SDL's
# event queue holds.
# Usage: cascade_input.sh SOLVANE BUILD_DIR CLOSE_REQUEST_HELPER
source "$(dirname "$0")/harness.sh"
[[ $# -ge 3 && -x $3 ]] || fail "the close-request helper is missing: ${3:-(not given)}"
CLOSE_REQUEST=$3

# The cascade draws a card or more between any two screenshots.
cascade_plays() {
    local first
    shoot "$1-a"
    first=$(screen_sum "$SHOT")
    sleep 0.2
    shoot "$1-b"
    [[ $(screen_sum "$SHOT") != "$first" ]] && return 0
    REASON="the screen did not change in 0.2 s"
    return 1
}

start_cascade() {
    xdotool mousemove 400 560 key a
    await 5 "the A key's cascade did not play" cascade_plays "$1"
}

# The table as dealt, with one card dealt from the stock: the stock's top card
# where 23 cards put it and the waste's only card at the waste's own place (a
# second card would lie 2 pixels right of and 1 below it).
one_card_dealt() {
    shoot "$1"
    local n rows=()
    rows+=("stock's top card|$(squared_top_centre "$STOCK_X" "$STOCK_Y" 23)|$BACK_CELL")
    rows+=("the waste's one card|$(card_centre "${PILE_X[WASTE_PILE]}" "${PILE_Y[WASTE_PILE]}")|face")
    for n in 1 2 3 4 5 6 7; do
        rows+=("column $n top card|$(card_centre "$(column_x "$n")" "$(column_y "$n" $((n - 1)))")|${DEALT_TOPS[n - 1]}")
    done
    check_regions "$SHOT" "${rows[@]}"
}

# 300 pointer moves across the lower half of the table, ten at a time as a
# fast mouse sends them: 200 a second, a few in each frame of the cascade.
WANDER=()
for ((i = 0; i < 300; i++)); do
    WANDER+=(mousemove $((100 + i % 200)) $((450 + i % 100)))
    ((i % 10 != 9)) || WANDER+=(sleep 0.05)
done

start_display
load_sheet

step "keys during the cascade leave it playing; a quick click on the stock ends it and deals one card"
start_game "$BUILD"
await 10 "the dealt table never appeared" screen_dealt
DEALT_TOPS=("${TOPS[@]}")
start_cascade keys
xdotool key q w space
await 5 "the cascade stopped on key presses" cascade_plays after-keys
xdotool "${WANDER[@]}" mousemove "${STOCK_MIDDLE[@]}" click 1
await 5 "the quick click did not end the cascade with one card dealt from the stock" \
    one_card_dealt after-click
escape_ends_cleanly

close_window() { "$CLOSE_REQUEST" "$WINDOW" || fail "the close request could not be sent (status $?)"; }
terminate() { kill -TERM "$GAME_PID"; }
interrupt() { kill -INT "$GAME_PID"; }

for request in close_window terminate interrupt; do
    step "$request during the cascade ends the game"
    start_game "$BUILD"
    await 10 "the dealt table never appeared" screen_dealt "$request"
    start_cascade "$request"
    xdotool "${WANDER[@]}"
    "$request"
    ends_cleanly "$request during the cascade"
done
echo "PASS"
