#!/usr/bin/env bash
# A drag with the real pointer, then Ctrl+Z: the card glides back and the
# screen is the screen before the drag, pixel for pixel; Ctrl+Shift+Z makes
# the move again, pixel for pixel. The deal is a known one (the game's clock
# fixed, tests/e2e/FixedTime.cpp; the deal printed from the game's own code by
# print_deal), so that the drag is a move the rules allow.
#
# Usage: undo.sh SOLVANE BUILD_DIR FIXED_TIME_LIBRARY PRINT_DEAL SIZE openbox|none
source "$(dirname "$0")/harness.sh"
FIXED_TIME=${3:?the fixed-time library}
PRINT_DEAL=${4:?print_deal}
SIZE=${5:?the screen size, such as 800x600}
MANAGER=${6:?openbox or none}

# Sets DEAL_SECOND, DRAG_FROM, DRAG_TO, COLUMN_TOPS and the rest.
eval "$("$PRINT_DEAL" --find 1700000000)" || fail "print_deal found no deal"

start_display "$SIZE"
[[ $MANAGER == openbox ]] && start_window_manager
load_sheet
step "start the game ($SIZE, $MANAGER window manager) on the deal of second $DEAL_SECOND"
start_game "$BUILD" LD_PRELOAD="$FIXED_TIME" SOLVANE_TIME="$DEAL_SECOND"
await 10 "the dealt table never appeared" screen_dealt dealt

LAST_SUM=
await 5 "the screen did not settle" screen_settled before-drag
BEFORE_DRAG=$LAST_SUM

step "drag column $DRAG_FROM's top card onto column $DRAG_TO"
fx=$(column_x "$DRAG_FROM") fy=$(column_y "$DRAG_FROM" $((DRAG_FROM - 1)))
tx=$(column_x "$DRAG_TO") ty=$(column_y "$DRAG_TO" "$DRAG_TO")
drag_between $((fx + CARD_MIDDLE_X)) $((fy + CARD_MIDDLE_Y)) $((tx + CARD_MIDDLE_X)) $((ty + CARD_MIDDLE_Y))
moved=${COLUMN_TOPS[DRAG_FROM - 1]}
dragged() {
    shoot dragged
    check_regions "$SHOT" "column $DRAG_TO's new top|$(card_centre "$tx" "$ty")|$moved"
}
await 10 "the dragged card did not land on column $DRAG_TO" dragged
# Away from the cards, so that the pointer is in no screenshot's way.
move_pointer 400 590
LAST_SUM=
await 5 "the screen did not settle after the drop" screen_settled after-drop
AFTER_DROP=$LAST_SUM
[[ $AFTER_DROP != "$BEFORE_DRAG" ]] || fail "the drop changed nothing on the screen"

step "Ctrl+Z: the card glides back, and the screen is the one before the drag"
xdotool key ctrl+z
await 5 "the screen did not return to the one before the drag" \
    screen_is undone "$BEFORE_DRAG" "the one before the drag"

step "Ctrl+Shift+Z: the move is made again"
xdotool key ctrl+shift+z
await 5 "the screen did not return to the one after the drop" \
    screen_is redone "$AFTER_DROP" "the one after the drop"

escape_ends_cleanly
echo "PASS"
