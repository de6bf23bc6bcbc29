#!/usr/bin/env bash
# Whatever allocation fails, at start-up or in play, the game never crashes
# and never spins: it runs on with what it has, or ends with a line that says
# why and status 1. The game is played under address-space limits (ulimit -v)
# swept in small steps from where SDL cannot set the video mode up to where it
# plays normally; at every step it is started, a card is dealt from the stock,
# a card is dragged and Escape is pressed.
#
# The sweep's range comes from the game's own peak address space in a normal
# session on this machine, so that it holds wherever the libraries differ.
# Just below and around the limit where SDL first fails to set the video mode
# with its own message, the libraries fail on allocations of their own before
# the game gets an answer: an assertion in libxcb, a null pointer inside SDL 2
# while it makes the window (here 23428-23971 KiB, with clean failures inside
# that range). That is not judged. The sweep starts once SDL has failed the
# video mode cleanly, with its message and status 1, over a whole stretch of
# the search.
source "$(dirname "$0")/harness.sh"

# Below the peak, in KiB: where the search for the video mode's failure starts.
readonly SEARCH_BELOW=16384
readonly SWEEP_ABOVE=2048
readonly SWEEP_STEP=512
# The search's step, and how many clean failures of the video mode in a row
# start the sweep.
readonly SEARCH_STEP=128
readonly CLEAN_IN_A_ROW=4

# Where a stock click and a drag land: the stock, and column 7's top card
# dragged onto column 1.
readonly DRAG_FROM=("$(($(column_x 7) + CARD_MIDDLE_X))" "$(($(column_y 7 6) + CARD_MIDDLE_Y))")
readonly DRAG_TO=("$(($(column_x 1) + CARD_MIDDLE_X))" "$(($(column_y 1 0) + CARD_MIDDLE_Y + 40))")

play_a_little() {
    xdotool mousemove "${STOCK_MIDDLE[@]}" click 1 sleep 0.3
    xdotool mousemove "${DRAG_FROM[@]}" mousedown 1 mousemove 300 350 mousemove "${DRAG_TO[@]}" \
        mouseup 1 sleep 0.3
}

# The line the game left, on either stream.
said() { cat "$WORK/stdout" "$WORK/stderr" 2>/dev/null | grep -E '^(Unable to|Solvane:)' | head -n1; }

start_display
load_sheet

step "a normal session: the game's peak address space"
start_game "$BUILD"
await 10 "the dealt table never appeared" screen_dealt
play_a_little
peak=$(awk '/^VmPeak:/ { print $2 }' "/proc/$GAME_PID/status")
escape_ends_cleanly
echo "peak: $peak KiB"

step "where the video mode fails cleanly, upwards from $((peak - SEARCH_BELOW)) KiB"
clean=0
bottom=
for ((limit = peak - SEARCH_BELOW; limit < peak; limit += SEARCH_STEP)); do
    status=0
    (cd "$BUILD" && ulimit -v "$limit" && exec timeout 10 "$SOLVANE") >"$WORK/stdout" 2>"$WORK/stderr" ||
        status=$?
    if ((status == 1)) && grep -q '^Unable to set 0x0 video: ' "$WORK/stdout"; then
        ((clean++ == 0)) && bottom=$limit
        ((clean == CLEAN_IN_A_ROW)) && break
        continue
    fi
    clean=0
    # The video mode was set: there is no clean failure left to find.
    ((status == 0 || status == 124)) && break
    echo "$limit KiB, not judged: status $status, $(cat "$WORK/stdout" "$WORK/stderr" | head -c 150 | tr "\n" " ")"
done
[[ -n $bottom ]] && ((clean == CLEAN_IN_A_ROW)) ||
    fail "below $peak KiB SDL never failed the video mode cleanly $CLEAN_IN_A_ROW times in a row"

step "sweep from $bottom to $((peak + SWEEP_ABOVE)) KiB in steps of $SWEEP_STEP"
printf '%-10s %-7s %s\n' "limit KiB" status outcome
faults=()
for ((limit = bottom; limit <= peak + SWEEP_ABOVE; limit += SWEEP_STEP)); do
    (cd "$BUILD" && ulimit -v "$limit" && exec "$SOLVANE") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
    outcome=
    if timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Solvane$' >/dev/null 2>&1 &&
        kill -0 "$GAME_PID" 2>/dev/null; then
        # What the player sees is whatever the game managed to load; the
        # input goes to the window either way.
        shoot "limit-$limit"
        dealt_table "$SHOT" && outcome="dealt table" || outcome="window"
        play_a_little
        if kill -0 "$GAME_PID" 2>/dev/null; then
            xdotool key Escape
            outcome+=", played, Escape"
        else
            outcome+=", ended in play"
        fi
    else
        outcome="no window"
    fi
    await_exit 10 "the game at a limit of $limit KiB was left alone"
    if ((EXIT_STATUS != 0 && EXIT_STATUS != 1)); then
        faults+=("limit $limit KiB ($outcome): status $EXIT_STATUS; $(game_output | tr '\n' ' ')")
    elif ((EXIT_STATUS == 1)) && [[ -z $(said) ]]; then
        faults+=("limit $limit KiB ($outcome): status 1 without a line saying why; $(game_output | tr '\n' ' ')")
    fi
    [[ -z $(said) ]] || outcome+=": $(said)"
    printf '%-10s %-7s %s\n' "$limit" "$EXIT_STATUS" "$outcome"
    last_outcome=$outcome
done
((${#faults[@]} == 0)) || fail "$(printf '\n  %s' "${faults[@]}")"
[[ $last_outcome == "dealt table, played, Escape" ]] ||
    fail "at the top of the sweep the game did not play normally: $last_outcome"
echo "PASS"
