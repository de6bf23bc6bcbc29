#!/usr/bin/env bash
# On a large screen the cards are as sharp as the desktop's other card games
# draw theirs: each column's top card, cut from a screenshot of a dealt table,
# is compared with the same card rendered straight from the vector deck at the
# size it has on that screen, over the table's colour (by the same librsvg and
# card outline as the card sheet: make_deck_sheet --card; rsvg-convert's
# --export-id takes the clubs' box wider than the card), leaving out a rim of
# 4 pixels and taking the best alignment within 3 pixels. The
# mean difference, 0-255 a channel, must stay at most SHARPNESS_LIMIT: a card
# downscaled once from a 2x or 4x rendering scores about 2 or 1.3, an 800x600
# picture scaled up 4 to 6.
#
# Usage: sharp_cards.sh SOLVANE BUILD_DIR FIXED_TIME_LIBRARY PRINT_DEAL SIZE
source "$(dirname "$0")/harness.sh"
FIXED_TIME=${3:?the fixed-time library}
PRINT_DEAL=${4:?print_deal}
SIZE=${5:?the screen size, such as 1920x1080}
readonly DECK=$(dirname "$0")/../../assets/cards/tango.svgz
readonly MAKE_DECK_SHEET=$BUILD/tools/make_deck_sheet
readonly SHARPNESS_LIMIT=2.5 RIM=4 SEARCH=3

unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
[[ -x $MAKE_DECK_SHEET ]] || fail "no $MAKE_DECK_SHEET (built with the game's data)"

# The deck's name for card ID.
element_of() {
    local suits=(club diamond spade heart) ranks=(1 2 3 4 5 6 7 8 9 10 jack queen king)
    echo "${suits[$1 / 13]}_${ranks[$1 % 13]}"
}

eval "$("$PRINT_DEAL" --find 1700000000)" || fail "print_deal found no deal"
start_display "$SIZE"
start_window_manager
load_sheet
step "start the game on the deal of second $DEAL_SECOND"
start_game "$BUILD" LD_PRELOAD="$FIXED_TIME" SOLVANE_TIME="$DEAL_SECOND"
await 10 "the dealt table never appeared" screen_dealt dealt

step "each column's top card beside the vector deck's, ${CARD_W}x$CARD_H"
table_colour="rgb($TABLE_COLOUR)"
inner="$((CARD_W - 2 * RIM))x$((CARD_H - 2 * RIM))"
total=0
for ((n = 1; n <= COLUMN_COUNT; n++)); do
    id=${COLUMN_TOPS[n - 1]}
    x=$(screen_x "$(column_x "$n")") y=$(screen_y "$(column_y "$n" $((n - 1)))")
    "$MAKE_DECK_SHEET" --card "$DECK" "$(element_of "$id")" "$CARD_W" "$CARD_H" "$WORK/vector-$n.png" ||
        fail "make_deck_sheet could not render $(element_of "$id")"
    convert "$WORK/vector-$n.png" -background "$table_colour" -flatten \
        -crop "$inner+$RIM+$RIM" +repage "$WORK/vector-$n-inner.png"
    convert "$SHOT" -crop "$((CARD_W - 2 * RIM + 2 * SEARCH))x$((CARD_H - 2 * RIM + 2 * SEARCH))+$((x + RIM - SEARCH))+$((y + RIM - SEARCH))" \
        +repage "$WORK/screen-$n.png"
    # "absolute (normalised) @ x,y": the best place and its mean difference, 0-1.
    result=$(compare -metric MAE -subimage-search "$WORK/screen-$n.png" "$WORK/vector-$n-inner.png" \
        null: 2>&1 || true)
    normalised=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$result")
    [[ -n $normalised ]] || fail "compare gave no measure for column $n: $result"
    difference=$(awk -v v="$normalised" 'BEGIN { printf "%.2f", v * 255 }')
    echo "column $n, $(element_of "$id"): mean difference $difference"
    total=$(awk -v a="$total" -v b="$difference" 'BEGIN { print a + b }')
done
mean=$(awk -v t="$total" -v n="$COLUMN_COUNT" 'BEGIN { printf "%.2f", t / n }')
echo "mean difference over the seven cards at $SIZE: $mean (at most $SHARPNESS_LIMIT)"
awk -v m="$mean" -v l="$SHARPNESS_LIMIT" 'BEGIN { exit !(m <= l) }' ||
    fail "the cards at $SIZE differ from the vector deck by $mean on average, more than $SHARPNESS_LIMIT"
escape_ends_cleanly
echo "PASS"
