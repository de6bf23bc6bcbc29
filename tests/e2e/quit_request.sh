#!/usr/bin/env bash
# A quit request ends the game at once with status 0. Two requests reach it:
# a window manager's close (WM_DELETE_WINDOW; with no window manager running,
# our helper sends it as one would) and SIGTERM, which SDL turns into the same
# quit event. Usage: quit_request.sh SOLVANE BUILD_DIR CLOSE_REQUEST_HELPER
source "$(dirname "$0")/harness.sh"
[[ $# -ge 3 && -x $3 ]] || fail "the close-request helper is missing: ${3:-(not given)}"
CLOSE_REQUEST=$3

close_window() { "$CLOSE_REQUEST" "$WINDOW" || fail "the close request could not be sent (status $?)"; }
terminate() { kill -TERM "$GAME_PID"; }

start_display
load_sheet
for request in close_window terminate; do
    step "$request"
    start_game "$BUILD"
    await 10 "the dealt table never appeared" screen_dealt "$request"
    "$request"
    ends_cleanly "$request"
done
echo "PASS"
