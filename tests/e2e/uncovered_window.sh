#!/usr/bin/env bash
# When another window covers part of the game and goes away, or the game's
# window is hidden and shown again (as minimising and restoring does), the
# screen shows again exactly what it showed before. A window that comes and
# goes in the middle of a drag leaves the drag as it was.
source "$(dirname "$0")/harness.sh"


# Waits until the whole screen is the picture REFERENCE again.
same_as() {
    shoot "$2"
    [[ $(screen_sum "$SHOT") == "$(screen_sum "$1")" ]] && return 0
    # compare counts in a moment; naming the first differing pixel of a whole
    # screen would take longer than the wait itself.
    REASON="$(compare -metric AE "$SHOT" "$1" null: 2>&1) pixels of $SHOT differ from $1"
    return 1
}

# Maps a plain window over part of the game, makes sure it is seen, and
# closes it; then the game's picture must come back. NAME labels the shots.
cover_and_uncover() {
    local reference=$1 name=$2 cover
    xlogo -geometry 400x300+100+150 >/dev/null 2>&1 &
    cover=$!
    timeout 10 xdotool search --sync --onlyvisible --limit 1 --class xlogo >/dev/null ||
        fail "the covering window never appeared"
    shoot "$name-covered"
    [[ $(screen_sum "$SHOT") != "$(screen_sum "$reference")" ]] ||
        fail "the covering window did not change the screen; the test would prove nothing"
    kill "$cover"
    wait "$cover" 2>/dev/null || true
    await 5 "the screen stayed stale after the covering window left" same_as "$reference" "$name-uncovered"
}

hide_and_show() {
    local reference=$1 name=$2
    xdotool windowunmap --sync "$WINDOW"
    xdotool windowmap --sync "$WINDOW"
    await 5 "the screen did not come back after the window was shown again" same_as "$reference" "$name-shown"
}

start_dealt_game
DEALT=$SHOT

step "a window covers the table and leaves"
cover_and_uncover "$DEALT" table

step "a window covers the table in the middle of a drag and leaves"
column7_top_x=$(($(column_x 7) + CARD_MIDDLE_X))
column7_top_y=$(($(column_y 7 6) + CARD_MIDDLE_Y))
xdotool mousemove "$column7_top_x" "$column7_top_y" mousedown 1
sleep 0.2
# Straight down and a little right: no other pile lies under the card there.
xdotool mousemove "$((column7_top_x + 20))" "$((column7_top_y + 150))"
dragging() {
    shoot dragging
    DRAGGING=$SHOT
    dealt_table "$DRAGGING" || return 0
    REASON="the screen still shows the table as dealt"
    return 1
}
await 5 "the drag did not lift column 7's top card" dragging
cover_and_uncover "$DRAGGING" drag

step "the drag goes on: released there, the card glides back to its column"
xdotool mouseup 1
await 5 "the card did not return to column 7" same_as "$DEALT" returned

step "the game's window is hidden and shown again"
hide_and_show "$DEALT" table

# With no window manager, nothing gives the keyboard back to a window that was
# hidden and shown again.
xdotool windowfocus --sync "$WINDOW"
escape_ends_cleanly
echo "PASS"
