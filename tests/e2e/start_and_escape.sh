#!/usr/bin/env bash
# The game starts on a dealt table, idles on one thread, and Escape ends it
# with status 0.
source "$(dirname "$0")/harness.sh"

start_dealt_game
echo "column tops: ${TOPS[*]}"

# The game plays no sound: no audio driver's thread may keep waking it.
step "the game runs on one thread"
threads=$(ls "/proc/$GAME_PID/task" | wc -l)
[[ $threads -eq 1 ]] ||
    fail "the game runs $threads threads: $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"

escape_ends_cleanly
echo "PASS"
