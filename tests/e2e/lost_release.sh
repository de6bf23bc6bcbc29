#!/usr/bin/env bash
# SDL 1.2 keeps at most 128 events; what comes beyond is dropped, a button's
# release among them. The game is stopped while input piles up, so that the
# release that ends a drag is lost when it goes on, and then must not leave a
# card lifted: the next drag lifts the card it presses.
#
# 1. A quick click on column 7's top card behind 127 pointer moves: the press
#    takes the last free place and starts a drag, the release finds none.
# 2. A drag of column 7's top card whose release comes behind a flood of key
#    presses: the release is lost with the last of them, and no motion follows.
source "$(dirname "$0")/harness.sh"

COLUMN7_X=$(column_x 7) COLUMN7_TOP_Y=$(column_y 7 6)
COLUMN6_X=$(column_x 6) COLUMN6_TOP_Y=$(column_y 6 5)
readonly COLUMN7_X COLUMN7_TOP_Y COLUMN6_X COLUMN6_TOP_Y
# Where a press lands on a column's top card, 36 and 60 pixels into it.
readonly GRAB_X=36 GRAB_Y=60

# Runs xdotool's COMMANDS while the game is stopped, so that they all reach it
# at once when it goes on.
while_stopped() {
    kill -STOP "$GAME_PID"
    xdotool "$@"
    kill -CONT "$GAME_PID"
}

# Pointer moves that wander left of (X, Y) and end on it.
moves_ending_at() {
    local x=$1 y=$2 count=$3 i
    MOVES=()
    for ((i = count - 1; i >= 0; i--)); do
        MOVES+=(mousemove $((x - i % 40)) $((y - i % 3)))
    done
}

table_as_dealt() {
    shoot "$1"
    dealt_table "$SHOT" || return 1
    [[ ${TOPS[*]} == "${DEALT_TOPS[*]}" ]] && return 0
    REASON="the column tops are ${TOPS[*]}, not ${DEALT_TOPS[*]} as dealt"
    return 1
}

# A drag of column 6's top card onto empty table: the card under the pointer
# must be that card, and column 7 must still show its own top card; the card
# then glides back.
next_drag_lifts_what_it_presses() {
    local name=$1 x=$((COLUMN6_X + GRAB_X)) y=$((COLUMN6_TOP_Y + GRAB_Y))
    step "the next drag lifts column 6's top card"
    xdotool mousemove "$x" "$y" mousedown 1
    xdotool mousemove "$x" $((y + 100)) mousemove "$x" $((y + 250))
    dragged() {
        shoot "$name-dragging"
        check_regions "$SHOT" \
            "the dragged card|$(card_centre "$COLUMN6_X" $((COLUMN6_TOP_Y + 250)))|${DEALT_TOPS[5]}" \
            "column 7's top card|$(card_centre "$COLUMN7_X" "$COLUMN7_TOP_Y")|${DEALT_TOPS[6]}"
    }
    await 5 "the pointer does not drag column 6's top card" dragged
    xdotool mouseup 1
    await 5 "the card did not go back to column 6" table_as_dealt "$name-after"
}

start_display
load_sheet
start_game "$BUILD"
await 10 "the dealt table never appeared" screen_dealt
DEALT_TOPS=("${TOPS[@]}")
echo "column tops: ${DEALT_TOPS[*]}"

step "a quick click on column 7's top card behind 127 pointer moves"
moves_ending_at $((COLUMN7_X + GRAB_X)) $((COLUMN7_TOP_Y + GRAB_Y)) 127
while_stopped "${MOVES[@]}" mousedown 1 mouseup 1
await 5 "column 7's top card did not stay in place" table_as_dealt quick-click
next_drag_lifts_what_it_presses quick-click

step "a drag of column 7's top card whose release comes behind 100 key presses"
x=$((COLUMN7_X + GRAB_X)) y=$((COLUMN7_TOP_Y + GRAB_Y))
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x - 20)) $((y + 150))
lifted() {
    shoot lifted
    check_regions "$SHOT" "the dragged card|$(card_centre $((COLUMN7_X - 20)) $((COLUMN7_TOP_Y + 150)))|${DEALT_TOPS[6]}"
}
await 5 "the pointer does not drag column 7's top card" lifted
# Each press of a key that the game ignores queues two events, its press and
# its release. The keys take turns: SDL takes a release and a press of the
# same key at the same instant for the key's auto-repeat, which queues nothing.
readonly IGNORED_KEYS=(q w e t y u i o p)
keys=()
for ((i = 0; i < 100; i++)); do
    keys+=("${IGNORED_KEYS[i % ${#IGNORED_KEYS[@]}]}")
done
while_stopped key --delay 0 "${keys[@]}" mouseup 1
await 5 "column 7's top card did not go back to its place" table_as_dealt key-flood
next_drag_lifts_what_it_presses key-flood

escape_ends_cleanly
echo "PASS"
