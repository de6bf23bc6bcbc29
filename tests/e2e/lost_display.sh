#!/usr/bin/env bash
# When the X server goes away under the running game (the user logs out, the
# server crashes), the game ends at once with status 1 instead of spinning
# for ever on the dead connection.
source "$(dirname "$0")/harness.sh"

start_dealt_game

step "the X server ends"
stop_process "$XVFB_PID" TERM
XVFB_PID=
await_exit 5 "the X server ended"
[[ $EXIT_STATUS -eq 1 ]] || fail "the game ended with status $EXIT_STATUS, expected 1; $(game_output)"
[[ ! -s $WORK/stdout ]] || fail "the game printed on stdout: $(cat "$WORK/stdout")"
grep -q "connection to the display was lost" "$WORK/stderr" ||
    fail "the game did not say why it ended; $(game_output)"
echo "PASS"
