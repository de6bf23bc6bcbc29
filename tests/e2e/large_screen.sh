#!/usr/bin/env bash
# A whole game on a 1920x1080 screen, as players have them: the table scaled to
# the screen's height and centred, with the pointer landing on the cards it is
# scaled to. Played under a window manager (openbox) or with none, where the
# game must make its window cover the screen itself; "dead" is none as a
# crashed manager leaves it in a session that goes on: its mark still on the
# root window, naming a window that is gone. The deal is a known one
# (the game's clock fixed, tests/e2e/FixedTime.cpp; the deal printed from the
# game's own code by print_deal): a card is dragged from one column onto
# another and glides into place, the stock deals an ace, a right click sends it
# home, and the victory cascade is played and ended by a click. The bars
# beside the table are its felt.
#
# Usage: large_screen.sh SOLVANE BUILD_DIR FIXED_TIME_LIBRARY PRINT_DEAL openbox|none|dead SIZE
source "$(dirname "$0")/harness.sh"
FIXED_TIME=${3:?the fixed-time library}
PRINT_DEAL=${4:?print_deal}
MANAGER=${5:?openbox, none or dead}
SIZE=${6:?the screen size, such as 1920x1080}

# What players get: the game picks its rendering path itself.
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

# Sets DEAL_SECOND, DRAG_FROM, DRAG_TO, STOCK_FIRST, COLUMN_TOPS, UNDER_DRAGGED.
eval "$("$PRINT_DEAL" --find 1700000000)" || fail "print_deal found no deal"

start_display "$SIZE"
case $MANAGER in
openbox) start_window_manager ;;
dead) leave_dead_window_manager ;;
esac
load_sheet

step "start the game ($MANAGER window manager) on the deal of second $DEAL_SECOND"
start_game "$BUILD" LD_PRELOAD="$FIXED_TIME" SOLVANE_TIME="$DEAL_SECOND"
read -r _ _ window_w window_h < <(xwininfo -name Solvane | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
[[ ${window_w}x$window_h == "$SIZE" ]] ||
    fail "the window is ${window_w}x$window_h, not the whole $SIZE screen"
await 10 "the dealt table never appeared" screen_dealt dealt
[[ ${TOPS[*]} == "${COLUMN_TOPS[*]}" ]] ||
    fail "the column tops are ${TOPS[*]}, not the deal's ${COLUMN_TOPS[*]}"
if ((TABLE_LEFT > 0)); then
    bars=$(convert "$WORK/dealt.png" \( -clone 0 -crop "${TABLE_LEFT}x${SCREEN_H}+0+0" \) \
        \( -clone 0 -crop "${TABLE_LEFT}x${SCREEN_H}+$((SCREEN_W - TABLE_LEFT))+0" \) -delete 0 \
        +repage -append -depth 8 -unique-colors txt:- | awk 'NR > 1 { print $2 }')
    [[ $bars == "($TABLE_COLOUR)" ]] || fail "the bars beside the table are not all felt: $bars"
fi

# The corner of card K of column N, and its centre region.
column_card() { echo "$(column_x "$1") $(column_y "$1" "$2")"; }

step "drag column $DRAG_FROM's top card onto column $DRAG_TO"
read -r fx fy < <(column_card "$DRAG_FROM" $((DRAG_FROM - 1)))
read -r tx ty < <(column_card "$DRAG_TO" "$DRAG_TO")
drag_between $((fx + CARD_MIDDLE_X)) $((fy + CARD_MIDDLE_Y)) $((tx + CARD_MIDDLE_X)) $((ty + CARD_MIDDLE_Y))
moved=${COLUMN_TOPS[DRAG_FROM - 1]}
dragged() {
    shoot dragged
    local rows=("column $DRAG_TO's new top|$(card_centre "$tx" "$ty")|$moved")
    if ((UNDER_DRAGGED >= 0)); then
        rows+=("column $DRAG_FROM's face-down card|$(card_centre "$fx" $((fy - PILE_DY[FIRST_COLUMN_PILE + DRAG_FROM - 1])))|$BACK_CELL")
    fi
    check_regions "$SHOT" "${rows[@]}"
}
await 10 "the dragged card did not land on column $DRAG_TO" dragged

step "a stock click deals the ace $STOCK_FIRST to the waste"
read -r sx sy < <(screen_point "${STOCK_MIDDLE[@]}")
xdotool mousemove "$sx" "$sy" click 1
waste_centre=$(card_centre "${PILE_X[WASTE_PILE]}" "${PILE_Y[WASTE_PILE]}")
on_waste() {
    shoot waste
    check_regions "$SHOT" "waste's top card|$waste_centre|$STOCK_FIRST"
}
await 10 "the ace never reached the waste" on_waste

step "a right click sends it to the first foundation"
move_pointer $((PILE_X[WASTE_PILE] + CARD_MIDDLE_X)) $((PILE_Y[WASTE_PILE] + CARD_MIDDLE_Y))
xdotool click 3
foundation_centre=$(card_centre "${PILE_X[FIRST_FOUNDATION_PILE]}" "${PILE_Y[FIRST_FOUNDATION_PILE]}")
home() {
    shoot home
    check_regions "$SHOT" "first foundation|$foundation_centre|$STOCK_FIRST" \
        "the waste, empty again|$(table_rect "${PILE_X[WASTE_PILE]}" "${PILE_Y[WASTE_PILE]}" "$CARD_WIDTH" "$CARD_HEIGHT")|background"
}
await 10 "the ace never went home" home
before_cascade=$(screen_sum "$SHOT")

step "A plays the cascade; a click ends it, R repaints the table"
xdotool key a
cascade_drawn() {
    shoot cascade
    REASON="the screen did not change"
    [[ $(screen_sum "$SHOT") != "$before_cascade" ]]
}
await 10 "the cascade drew nothing" cascade_drawn
move_pointer 400 590
xdotool click 1 sleep 0.5 key r
repainted() {
    shoot repainted
    REASON="the table after R is not the table before the cascade"
    [[ $(screen_sum "$SHOT") == "$before_cascade" ]]
}
await 10 "the cascade did not end, or R did not repaint" repainted

escape_ends_cleanly
echo "PASS"
