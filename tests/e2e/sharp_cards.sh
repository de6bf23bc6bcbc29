#!/usr/bin/env bash
# On a large screen the cards are as sharp as the desktop's other card games
# draw theirs: each column's top card, cut from a screenshot of a dealt table,
# is compared with the same card rendered straight from the vector deck at the
# size it has on that screen (card_sharpness in harness.sh). The mean
# difference, 0-255 a channel, must stay at most SHARPNESS_LIMIT.
#
# Usage: sharp_cards.sh SOLVANE BUILD_DIR FIXED_TIME_LIBRARY PRINT_DEAL SIZE
source "$(dirname "$0")/harness.sh"
FIXED_TIME=${3:?the fixed-time library}
PRINT_DEAL=${4:?print_deal}
SIZE=${5:?the screen size, such as 1920x1080}
readonly MAKE_DECK_SHEET=$BUILD/tools/make_deck_sheet
readonly SHARPNESS_LIMIT=2.5

unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
[[ -x $MAKE_DECK_SHEET ]] || fail "no $MAKE_DECK_SHEET (built with the game's data)"

eval "$("$PRINT_DEAL" --find 1700000000)" || fail "print_deal found no deal"
start_display "$SIZE"
start_window_manager
load_sheet
step "start the game on the deal of second $DEAL_SECOND"
start_game "$BUILD" LD_PRELOAD="$FIXED_TIME" SOLVANE_TIME="$DEAL_SECOND"
await 10 "the dealt table never appeared" screen_dealt dealt

step "each column's top card beside the vector deck's, ${CARD_W}x$CARD_H"
total=0
for ((n = 1; n <= COLUMN_COUNT; n++)); do
    id=${COLUMN_TOPS[n - 1]}
    x=$(screen_x "$(column_x "$n")") y=$(screen_y "$(column_y "$n" $((n - 1)))")
    difference=$(card_sharpness "$id" "$x" "$y" "$SHOT")
    echo "column $n, card $id: mean difference $difference"
    total=$(awk -v a="$total" -v b="$difference" 'BEGIN { print a + b }')
done
mean=$(awk -v t="$total" -v n="$COLUMN_COUNT" 'BEGIN { printf "%.2f", t / n }')
echo "mean difference over the seven cards at $SIZE: $mean (at most $SHARPNESS_LIMIT)"
awk -v m="$mean" -v l="$SHARPNESS_LIMIT" 'BEGIN { exit !(m <= l) }' ||
    fail "the cards at $SIZE differ from the vector deck by $mean on average, more than $SHARPNESS_LIMIT"
escape_ends_cleanly
echo "PASS"
