#!/usr/bin/env bash
# The game starts on a dealt table and Escape ends it with status 0.
source "$(dirname "$0")/harness.sh"

start_display
load_sheet

step "start the game"
start_game "$BUILD"
await 10 "the dealt table never appeared" screen_dealt
echo "column tops: ${TOPS[*]}"

step "Escape ends the program"
xdotool key Escape
await_exit 5 "Escape"
[[ $EXIT_STATUS -eq 0 ]] || fail "Escape ended the game with status $EXIT_STATUS; $(game_output)"
[[ ! -s $WORK/stdout ]] || fail "the game printed on stdout: $(cat "$WORK/stdout")"
echo "PASS"
