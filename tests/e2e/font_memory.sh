#!/usr/bin/env bash
# A font the game cannot find the memory for is skipped like any font that
# cannot be read: the game deals its table and plays. font1 is made as large
# as the loader takes (a 4096-pixel sheet: 16 MiB of coverage, 64 MiB of
# pixels), and the game is started under address-space limits (ulimit -v)
# from where only the rest of the game fits up to where the whole font does,
# so that every buffer of the loader is refused at one step or another.
source "$(dirname "$0")/harness.sh"

readonly SHEET_SIZE=4096
# In KiB: the loader's largest buffer, and the steps of the sweep.
readonly PIXELS_KIB=$((SHEET_SIZE * SHEET_SIZE * 4 / 1024))
readonly SWEEP_STEP=4096

PLACE=$WORK/large-font
mkdir -p "$PLACE/font/data"
cp -r "$BUILD/gfx" "$PLACE/gfx"
cp -r "$BUILD/font/data/font2" "$PLACE/font/data/font2"
font=$PLACE/font/data/font1
mkdir -p "$font"
echo "$SHEET_SIZE" >"$font/font.ini"
head -c $((SHEET_SIZE * SHEET_SIZE)) /dev/zero >"$font/font.raw"
head -c 256 /dev/zero >"$font/font.dat"

# The peak address space of a game started from DIR, on its dealt table.
peak_of() {
    start_game "$1"
    await 10 "the dealt table never appeared" screen_dealt
    PEAK=$(awk '/^VmPeak:/ { print $2 }' "/proc/$GAME_PID/status")
    escape_ends_cleanly
}

start_display
load_sheet
step "the peaks: without the large font, and with it"
peak_of "$BUILD"
without=$PEAK
peak_of "$PLACE"
with=$PEAK
echo "without: $without KiB, with: $with KiB"

step "sweep from $((without + PIXELS_KIB / 2)) to $((with + SWEEP_STEP)) KiB in steps of $SWEEP_STEP"
for ((limit = without + PIXELS_KIB / 2; limit <= with + SWEEP_STEP; limit += SWEEP_STEP)); do
    (cd "$PLACE" && ulimit -v "$limit" && exec "$SOLVANE") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
    timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Solvane$' >/dev/null 2>&1 || {
        await_exit 5 "no window at $limit KiB"
        fail "limit $limit KiB: no window; status $EXIT_STATUS; $(game_output)"
    }
    await 10 "limit $limit KiB: the dealt table never appeared" screen_dealt "limit-$limit"
    escape_ends_cleanly
    echo "$limit KiB: dealt table, Escape, status 0"
done
echo "PASS"
