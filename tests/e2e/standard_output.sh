#!/usr/bin/env bash
# The game's lines reach their reader when they are printed, whatever standard
# output is, and no kind of standard output changes how the game plays or
# ends. Started without a card sheet, the game prints "Unable to load
# deck.bmp: ..." at start-up; with standard output a file the line must be
# there while the game still runs. A pipe whose reader has gone, a pipe that
# is full and never read, /dev/full and a closed descriptor take the line
# without stopping the game: its window opens and Escape ends it with status 0.
source "$(dirname "$0")/harness.sh"

PLACE=$WORK/no-sheet
mkdir -p "$PLACE"
cp -r "$BUILD/font" "$PLACE/font"
readonly LINE='^Unable to load deck\.bmp: '

# The table's background alone, as the game paints without a sheet.
background_shown() {
    shoot "$1"
    check_regions "$SHOT" "the whole screen|0,0,800,600|background"
}

# Starts the game from PLACE with standard output redirected by REDIRECT (a
# word of bash redirection, run through eval) and waits for its window.
start_redirected() {
    local redirect=$1
    # shellcheck disable=SC2016 # expanded by the eval, in the subshell
    eval '(cd "$PLACE" && exec "$SOLVANE")' "$redirect" '2>"$WORK/stderr" &'
    GAME_PID=$!
    timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Solvane$' >/dev/null ||
        fail "no window titled \"Solvane\" within 10 s; $(game_output)"
    await 10 "the background never showed" background_shown "$2"
}

escape_ends_with_0() {
    local what=$1
    xdotool key Escape
    await_exit 5 "Escape"
    [[ $EXIT_STATUS -eq 0 ]] || fail "$what: Escape ended the game with status $EXIT_STATUS; $(game_output)"
    [[ ! -s $WORK/stderr ]] || fail "$what: the game wrote on stderr: $(cat "$WORK/stderr")"
    echo "$what: Escape ended the game with status 0"
}

start_display

step "standard output a file: the line is there before the game ends"
start_redirected '>"$WORK/out.txt"' file
grep -q "$LINE" "$WORK/out.txt" ||
    fail "the running game's line has not reached the file: \"$(cat "$WORK/out.txt")\""
echo "while the game runs: $(cat "$WORK/out.txt")"
escape_ends_with_0 "a file"
[[ $(grep -c . "$WORK/out.txt") -eq 1 ]] || fail "the file holds more than the one line: $(cat "$WORK/out.txt")"

step "standard output a pipe whose reader has gone"
# Opened read-write first, so that opening the write end does not wait for a
# reader; then the only reader is closed, and every write fails with EPIPE.
mkfifo "$WORK/pipe"
exec {reader}<>"$WORK/pipe" {writer}>"$WORK/pipe"
exec {reader}<&-
start_redirected ">&$writer" closed-pipe
exec {writer}>&-
escape_ends_with_0 "a closed pipe"

step "standard output a full pipe that nobody reads"
mkfifo "$WORK/full"
exec {full}<>"$WORK/full"
fill_pipe "$full"
start_redirected ">&$full" full-pipe
escape_ends_with_0 "a full pipe"
exec {full}>&-

step "standard output /dev/full"
start_redirected '>/dev/full' dev-full
escape_ends_with_0 "/dev/full"

step "standard output closed"
start_redirected '>&-' closed
escape_ends_with_0 "closed"
echo "PASS"
