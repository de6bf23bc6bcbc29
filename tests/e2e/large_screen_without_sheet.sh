#!/usr/bin/env bash
# On a 1920x1080 screen the cards come from the larger picture sets alone:
# with gfx/deck_default.bmp missing, every card of a dealt table is still
# drawn, and nothing is said, since the 800x600 sheet is not what the game
# draws from there.
source "$(dirname "$0")/harness.sh"

PLACE=$WORK/sets-only
mkdir -p "$PLACE/gfx"
cp -r "$BUILD/font" "$PLACE/font"
cp "$BUILD"/gfx/*.cells "$PLACE/gfx/"

start_display 1920x1080
start_window_manager
load_sheet
step "start the game with the picture sets and no 800x600 sheet"
start_game "$PLACE"
await 10 "the dealt table was not drawn whole" screen_dealt dealt
escape_ends_cleanly
[[ ! -s $WORK/stderr ]] || fail "the game said: $(cat "$WORK/stderr")"
echo "PASS"
