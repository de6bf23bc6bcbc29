#!/usr/bin/env bash
# When the X server goes away (the user logs out, the server crashes), the game
# ends at once with status 1 and says why on standard error, whatever it was
# doing: starting, loading its fonts or card sheet, painting for the first
# time, idling, dragging, gliding, playing the cascade or running its exit
# handlers. Left to Xlib, a lost connection during start-up or at exit ran
# SDL_Quit on the dead connection, which spins a core for ever.
#
# The moments inside start-up and at exit are reached exactly: the game is
# stopped there (tests/e2e/StopAt.cpp, preloaded), the server is killed, and
# the game is let go on. The moments in play are reached by input.
#
# Usage: lost_display.sh SOLVANE BUILD_DIR STOP_AT_LIBRARY
source "$(dirname "$0")/harness.sh"
STOP_LIBRARY=${3:?the stop-at library}

# Ends the X server as a crash would, and waits until it is gone.
kill_display() {
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
    LOST_AT=$(date +%s%N)
}

# The game must end within a few seconds of the loss, with status 1, its line
# on standard error and nothing on standard output.
ends_on_lost_display() {
    local what=$1
    await_exit 5 "the X server ended ($what)"
    local millis=$((($(date +%s%N) - LOST_AT) / 1000000))
    [[ $EXIT_STATUS -eq 1 ]] || fail "$what: status $EXIT_STATUS, expected 1; $(game_output)"
    [[ ! -s $WORK/stdout ]] || fail "$what: the game printed on stdout: $(cat "$WORK/stdout")"
    grep -qx "Solvane: the connection to the display was lost" "$WORK/stderr" ||
        fail "$what: the game did not say why it ended; $(game_output)"
    echo "$what: status 1 about ${millis} ms after the server died"
}

# Starts the game with the library set to stop it at MOMENT.
launch_game() {
    (cd "$BUILD" && LD_PRELOAD=$STOP_LIBRARY SOLVANE_STOP_AT=$1 exec "$SOLVANE") \
        >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
}

# Waits until the game has stopped at MOMENT.
await_stopped() {
    local moment=$1 state deadline=$((SECONDS + 10))
    while :; do
        state=$(awk '{ print $3 }' "/proc/$GAME_PID/stat" 2>/dev/null) ||
            fail "$moment: the game ended before it got there; $(game_output)"
        [[ $state != T ]] || break
        ((SECONDS < deadline)) || fail "$moment: the game did not get there within 10 s"
        sleep 0.02
    done
}

load_sheet

# Each row: the moment | where the game stops (for the preloaded library).
stops=(
    "start-up, the display open but no window yet|SDL_SetVideoMode"
    "start-up, loading the first font|open:font/data/font1/font.ini"
    "start-up, loading the card sheet|open:gfx/deck_default.bmp"
    "start-up, the first paint|SDL_Flip:1"
)
for row in "${stops[@]}"; do
    IFS='|' read -r what moment <<<"$row"
    step "$what"
    start_display
    launch_game "$moment"
    await_stopped "$moment"
    kill_display
    kill -CONT "$GAME_PID"
    ends_on_lost_display "$what"
done

step "exit handlers, after Escape"
start_display
launch_game SDL_Quit
timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Solvane$' >/dev/null ||
    fail "no window titled \"Solvane\" within 10 s; $(game_output)"
await 10 "the dealt table never appeared" screen_dealt
xdotool key Escape
await_stopped SDL_Quit
kill_display
kill -CONT "$GAME_PID"
ends_on_lost_display "exit handlers, after Escape"

# Each row: the moment | the input that leads there.
plays=(
    "idle, on the dealt table|"
    "dragging a card, the button held|mousemove $(($(column_x 7) + CARD_MIDDLE_X)) $(($(column_y 7 6) + CARD_MIDDLE_Y)) mousedown 1 mousemove 300 400 mousemove 310 420"
    "gliding, right after a stock click|mousemove ${STOCK_MIDDLE[*]} click 1"
    "playing the victory cascade|key a sleep 0.3"
)
for row in "${plays[@]}"; do
    IFS='|' read -r what input <<<"$row"
    step "$what"
    start_dealt_game
    # shellcheck disable=SC2086 # the row's input is several xdotool commands
    [[ -z $input ]] || xdotool $input
    kill_display
    ends_on_lost_display "$what"
done

# A line that cannot be written at once is dropped: standard error a full pipe
# that nobody reads must not hold the game in its last line.
step "idle, standard error a full pipe that nobody reads"
mkfifo "$WORK/full"
exec {full}<>"$WORK/full"
fill_pipe "$full"
start_display
(cd "$BUILD" && exec "$SOLVANE") >"$WORK/stdout" 2>&"$full" &
GAME_PID=$!
timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Solvane$' >/dev/null ||
    fail "no window titled \"Solvane\" within 10 s; $(game_output)"
await 10 "the dealt table never appeared" screen_dealt
kill_display
await_exit 5 "the X server ended, standard error full"
millis=$((($(date +%s%N) - LOST_AT) / 1000000))
[[ $EXIT_STATUS -eq 1 ]] || fail "standard error full: status $EXIT_STATUS, expected 1"
((millis < 1000)) || fail "standard error full: the game ended only ${millis} ms after the server"
echo "standard error full: status 1 about ${millis} ms after the server died"
exec {full}>&-
echo "PASS"
