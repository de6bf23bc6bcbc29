#!/usr/bin/env bash
# Plays with the real pointer and keyboard: stock clicks deal to the waste, a
# card dropped on empty table glides back to its column, N deals anew, and R
# repaints over the pictures the A key's cascade leaves behind.
source "$(dirname "$0")/harness.sh"

start_display
load_sheet
start_game "$BUILD"
await 10 "the dealt table never appeared" screen_dealt
DEAL_SECOND=$(date +%s)
FIRST_TOPS=("${TOPS[@]}")
echo "column tops: ${FIRST_TOPS[*]}"

# After DEALT clicks on the stock, the waste's top card is a face that is
# none of the column tops and differs from EXCLUDED, and the stock still shows
# a back. Sets WASTE.
waste_dealt() {
    local dealt=$1 excluded=$2 top
    shoot waste
    check_regions "$SHOT" \
        "stock's top card|$(squared_top_centre "$STOCK_X" "$STOCK_Y" $((24 - dealt)))|$BACK_CELL" \
        "waste's top card|$(squared_top_centre "${PILE_X[WASTE_PILE]}" "${PILE_Y[WASTE_PILE]}" "$dealt")|face" || return 1
    WASTE=${FACES[0]}
    for top in "${FIRST_TOPS[@]}" "$excluded"; do
        if [[ $WASTE == "$top" ]]; then
            REASON="the waste shows card $WASTE, which is already on the table"
            return 1
        fi
    done
}

step "a click on the stock deals a card face up to the waste"
xdotool mousemove "${STOCK_MIDDLE[@]}" click 1
await 5 "the waste did not show a dealt card" waste_dealt 1 ""
FIRST_WASTE=$WASTE
step "a second click deals another card onto it"
xdotool mousemove "${STOCK_MIDDLE[@]}" click 1
await 5 "the waste did not show a second dealt card" waste_dealt 2 "$FIRST_WASTE"
echo "waste: $FIRST_WASTE then $WASTE"

step "a card dragged to empty table glides back to its column"
LAST_SUM=
await 5 "the screen did not settle" screen_settled before-drag
BEFORE_DRAG=$LAST_SUM
# Column 1 holds one card; grabbed in its middle and carried to (300,520), it
# lies over nothing there.
COLUMN1_X=$(column_x 1) COLUMN1_Y=$(column_y 1 0)
xdotool mousemove $((COLUMN1_X + CARD_MIDDLE_X)) $((COLUMN1_Y + CARD_MIDDLE_Y)) mousedown 1
for step_xy in "100 230" "150 300" "200 380" "250 460" "300 520"; do
    read -r x y <<<"$step_xy"
    xdotool mousemove "$x" "$y"
done
dragging() {
    shoot dragging
    check_regions "$SHOT" "column 1's empty slot|$(card_centre "$COLUMN1_X" "$COLUMN1_Y")|$SLOT_STYLE3_CELL" \
        "the dragged card|$(card_centre $((300 - CARD_MIDDLE_X)) $((520 - CARD_MIDDLE_Y)))|${FIRST_TOPS[0]}"
}
await 5 "the dragged card did not follow the pointer" dragging
xdotool mouseup 1
await 5 "the table did not return to its look before the drag" \
    screen_is after-drop "$BEFORE_DRAG" "the one before the drag"

step "N deals a new game"
# Each deal seeds the shuffle with the time in seconds: N pressed within the
# second of the first deal would deal the same cards again.
while (($(date +%s) <= DEAL_SECOND)); do
    sleep 0.05
done
new_deal() {
    screen_dealt new-deal || return 1
    [[ ${TOPS[*]} != "${FIRST_TOPS[*]}" ]] && return 0
    REASON="the column tops are still ${TOPS[*]}"
    return 1
}
xdotool key n
await 5 "N did not deal a new game" new_deal
echo "column tops: ${TOPS[*]}"

step "A plays the cascade; a held button ends it; R repaints the table"
LAST_SUM=
await 5 "the screen did not settle" screen_settled before-cascade
BEFORE_CASCADE=$LAST_SUM
screen_differs() {
    shoot "$1"
    [[ $(screen_sum "$SHOT") != "$2" ]] && return 0
    REASON="the screen still equals $3"
    return 1
}
xdotool mousemove 400 560 key a
await 5 "the cascade drew nothing" screen_differs cascade "$BEFORE_CASCADE" "the table before A"
# The cascade samples the button state between frames, so the button stays
# down until the pictures stop changing; the press lands where no pile is.
xdotool mousedown 1
LAST_SUM=
await 10 "the cascade did not stop on a held button" screen_settled cascade-stopped
xdotool mouseup 1
await 5 "the cascade's pictures were erased without a redraw" \
    screen_differs after-cascade "$BEFORE_CASCADE" "the table before A"
xdotool key r
await 5 "R did not repaint the table" screen_is after-r "$BEFORE_CASCADE" "the table before A"
dealt_table "$SHOT" || fail "the table after R: $REASON"

escape_ends_cleanly
echo "PASS"
