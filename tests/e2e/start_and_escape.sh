#!/usr/bin/env bash
# The game starts on a dealt table and Escape ends it with status 0.
source "$(dirname "$0")/harness.sh"

start_display
load_sheet

step "start the game"
start_game "$BUILD"
await 10 "the dealt table never appeared" screen_dealt
echo "column tops: ${TOPS[*]}"

escape_ends_cleanly
echo "PASS"
