#!/usr/bin/env bash
# The game starts on a dealt table and Escape ends it with status 0.
source "$(dirname "$0")/harness.sh"

start_dealt_game
echo "column tops: ${TOPS[*]}"

escape_ends_cleanly
echo "PASS"
