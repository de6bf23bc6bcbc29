# shellcheck shell=bash
# Sourced by every end-to-end script, with the script's own arguments: the path
# of the solvane binary and the build directory (which holds gfx/, font/ and
# layout.sh, where the piles stand as the game sets them up).
# Each script gets a private Xvfb, a fresh output folder and a cleanup that ends
# the game and the server whatever happens.
#
# Screen checks read the root window. Most scripts run the server at exactly
# 800x600x24 with no window manager, so the full-screen game window lies at
# (0,0) and a screenshot pixel is a game pixel. On a larger screen the game
# scales its table to the screen's height, centred, nearest-pixel; a
# screenshot is then cut to the table and scaled back to 800x600 with a box
# filter, which gives back the game's own pixels, and the pointer is sent to
# the screen point a table point was scaled to (screen_point). Card pictures are recognised by comparing
# the centre of a card (10 pixels in from each edge, clear of the
# transparent corners) with the same part of each cell of the card sheet that
# the game itself reads.

source "$(dirname "${BASH_SOURCE[0]}")/../arguments.sh"
need_arguments 2 "SOLVANE_BINARY BUILD_DIR" "$@"
SOLVANE=$1
BUILD=$2
SHEET=$BUILD/gfx/deck_default.bmp
# Screenshots and the game's output stay here after the run, for a look at a failure.
# A script run more than once, in variants, names each (E2E_VARIANT).
WORK=$BUILD/tests/e2e/$(basename "$0" .sh)${E2E_VARIANT:+-$E2E_VARIANT}.out
rm -rf "$WORK"
mkdir -p "$WORK"

# The plain software path: on a machine without a GPU, SDL's default renderer
# emulates OpenGL in software, which costs much memory and start-up time.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# The game picks its silent audio driver itself, as it does for players.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER


GAME_PID=
XVFB_PID=
WM_PID=
# Other programs a script leaves running on the display, ended with it.
OTHER_PIDS=()
REASON=

fail() {
    echo "FAIL: $*" >&2
    echo "(screenshots and output in $WORK)" >&2
    exit 1
}

step() { echo "-- $*"; }

[[ -f $BUILD/layout.sh ]] || fail "no pile layout at $BUILD/layout.sh (built by the solvane_layout target)"
# shellcheck source=/dev/null
source "$BUILD/layout.sh"
readonly BACKGROUND=$TABLE_COLOUR
readonly BACK_CELL=$SHEET_BACK_CELL
readonly SLOT_STYLE3_CELL=$((SHEET_FIRST_SLOT_CELL + 2))
# A card's centre, clear of its transparent corners: 10 pixels in from each edge.
readonly CENTRE_W=$((CARD_WIDTH - 20)) CENTRE_H=$((CARD_HEIGHT - 20))
readonly STOCK_X=${PILE_X[STOCK_PILE]} STOCK_Y=${PILE_Y[STOCK_PILE]}
# A card's middle, from its corner; where a click on the stock lands.
readonly CARD_MIDDLE_X=$((CARD_WIDTH / 2)) CARD_MIDDLE_Y=$((CARD_HEIGHT / 2))
# shellcheck disable=SC2034 # for the scripts
readonly STOCK_MIDDLE=("$((STOCK_X + CARD_MIDDLE_X))" "$((STOCK_Y + CARD_MIDDLE_Y))")

stop_process() {
    local pid=$1 signal=$2
    [[ -n $pid ]] || return 0
    kill "-$signal" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local status=$?
    stop_process "$GAME_PID" KILL
    stop_process "$WM_PID" TERM
    local pid
    for pid in "${OTHER_PIDS[@]}"; do
        stop_process "$pid" TERM
    done
    stop_process "$XVFB_PID" TERM
    exit "$status"
}
trap cleanup EXIT
# A signal (a test timeout, Ctrl-C) goes through the same cleanup.
trap "exit 1" INT TERM

for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# Runs CHECK (a command that sets REASON when it returns non-zero) until it
# succeeds; fails with WHAT and the last REASON after SECONDS.
await() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what (after ${seconds} s): $REASON"
        sleep 0.05
    done
}

display_ready() {
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/xvfb.log")"
    REASON="Xvfb has not reported its display number"
    [[ -s $WORK/display ]]
}

# -displayfd lets the server pick a free display number itself, so parallel
# tests cannot race for one; it writes the number once it accepts clients.
# The screen the game runs on, and where its scaled table lies on it.
SCREEN_W=800 SCREEN_H=600 TABLE_LEFT=0

# Starts a server with a screen of WxH (800x600 unless given).
start_display() {
    local size=${1:-800x600}
    SCREEN_W=${size%x*} SCREEN_H=${size#*x}
    TABLE_LEFT=$(((SCREEN_W - 800 * SCREEN_H / 600) / 2))
    # A script may start a server again; the number of the one before must not
    # be taken for the new one's.
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    await 10 "Xvfb did not start" display_ready
    DISPLAY=:$(head -n1 "$WORK/display")
    export DISPLAY
}

window_manager_ready() {
    kill -0 "$WM_PID" 2>/dev/null || fail "openbox ended: $(cat "$WORK/openbox.log")"
    REASON="openbox has not named itself on the root window"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Starts openbox on the display and waits until it manages windows. It ends
# with the server.
start_window_manager() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    await 10 "openbox did not start" window_manager_ready
}

# Prints "X Y": where the table point X Y lies on the screen.
screen_point() {
    echo "$((TABLE_LEFT + $1 * SCREEN_H / 600 + SCREEN_H / 1200)) $(($2 * SCREEN_H / 600 + SCREEN_H / 1200))"
}

# Fills the pipe open on descriptor FD until a write would wait; nothing
# reads it.
fill_pipe() {
    timeout 2 cat /dev/zero >&"$1" || true
}

game_output() {
    echo "stdout: $(cat "$WORK/stdout" 2>/dev/null)"
    echo "stderr: $(tail -n5 "$WORK/stderr" 2>/dev/null)"
}

# Starts the game with DIR as its working directory and waits for its mapped
# window; sets WINDOW to the window's id.
start_game() {
    local dir=$1
    (cd "$dir" && exec "$SOLVANE") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
    # shellcheck disable=SC2034 # for the scripts
    WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Solvane$') ||
        fail "no mapped window titled \"Solvane\" within 10 s; $(game_output)"
}

# Waits up to SECONDS for the game to end after WHAT; sets EXIT_STATUS.
await_exit() {
    local seconds=$1 what=$2
    local deadline=$((SECONDS + seconds))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the game still runs ${seconds} s after $what"
        sleep 0.05
    done
    EXIT_STATUS=0
    # shellcheck disable=SC2034 # for the scripts
    wait "$GAME_PID" || EXIT_STATUS=$?
    GAME_PID=
}

# Waits for the game to end after WHAT: status 0, and nothing printed on
# standard output.
ends_cleanly() {
    local what=$1
    await_exit 5 "$what"
    [[ $EXIT_STATUS -eq 0 ]] || fail "$what ended the game with status $EXIT_STATUS; $(game_output)"
    [[ ! -s $WORK/stdout ]] || fail "the game printed on stdout: $(cat "$WORK/stdout")"
}

# Ends the game with Escape: status 0, and nothing printed on standard output.
escape_ends_cleanly() {
    step "Escape ends the program"
    xdotool key Escape
    ends_cleanly Escape
}

game_alive() {
    kill -0 "$GAME_PID" 2>/dev/null || {
        local status=0
        wait "$GAME_PID" || status=$?
        GAME_PID=
        fail "the game ended unexpectedly with status $status; $(game_output)"
    }
}

# Takes a screenshot of the whole display into $WORK/NAME.png; sets SHOT.
shoot() {
    game_alive
    SHOT=$WORK/$1.png
    if ((SCREEN_W == 800 && SCREEN_H == 600)); then
        timeout 10 xwd -root -silent | convert xwd:- "png:$SHOT" || fail "screenshot $1 failed"
        return
    fi
    # The whole screen stays beside the table scaled back, for a look at a failure.
    timeout 10 xwd -root -silent | convert xwd:- "png:$WORK/$1-screen.png" ||
        fail "screenshot $1 failed"
    convert "$WORK/$1-screen.png" -crop "$((SCREEN_W - 2 * TABLE_LEFT))x${SCREEN_H}+${TABLE_LEFT}+0" \
        +repage -filter box -resize '800x600!' "png:$SHOT" || fail "scaling screenshot $1 back failed"
}

# Prints "r,g,b" of the pixel at X Y of FILE.
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | awk '{print $1 "," $2 "," $3}'
}

# Prints the pixels of a W x H region at X Y of FILE as "x,y r,g,b" lines in
# screen coordinates.
region_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        awk -v ox="$2" -v oy="$3" -F'[,:() ]+' 'NR > 1 { print $1 + ox "," $2 + oy, $3 "," $4 "," $5 }'
}

# Names the first pixel of region X Y W H of FILE that differs from the same
# region of REFERENCE at RX RY, or from the background without a reference.
first_difference() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 reference=${6:-} rx=${7:-} ry=${8:-}
    if [[ -z $reference ]]; then
        region_pixels "$file" "$x" "$y" "$w" "$h" |
            awk -v bg="$BACKGROUND" '$2 != bg { print "pixel (" $1 ") is " $2 ", not " bg; exit }'
    else
        paste -d' ' <(region_pixels "$file" "$x" "$y" "$w" "$h") \
            <(region_pixels "$reference" "$rx" "$ry" "$w" "$h") |
            awk -v ref="$reference" '$2 != $4 { print "pixel (" $1 ") is " $2 " where " ref " has " $4 " at (" $3 ")"; exit }'
    fi
}

# Prints one checksum per region "x,y,w,h" of FILE, in order, with one convert.
region_sums() {
    local file=$1 dir=$WORK/regions args=() region x y w h i
    shift
    rm -rf "$dir"
    mkdir -p "$dir"
    for region in "$@"; do
        IFS=, read -r x y w h <<<"$region"
        args+=(\( -clone 0 -crop "${w}x${h}+${x}+${y}" +repage \))
    done
    convert "$file" "${args[@]}" -delete 0 -alpha off -depth 8 +adjoin "rgb:$dir/%d.rgb"
    local files=()
    for ((i = 0; i < $#; i++)); do
        files+=("$dir/$i.rgb")
    done
    md5sum "${files[@]}" | cut -c1-32
}

screen_sum() { region_sums "$1" 0,0,800,600; }

declare -A CELL_OF_SUM=()
declare -A BACKGROUND_SUM=()
BACK_STRIP_SUM=

# Checksums of every sheet cell's centre, and of a strip of the card back as a
# face-down card covered by the next one shows it (rows 2 to 13).
load_sheet() {
    local dir=$WORK/cells i
    mkdir -p "$dir"
    [[ -f $SHEET ]] || fail "no card sheet at $SHEET"
    convert "$SHEET" -crop "${CARD_WIDTH}x${CARD_HEIGHT}" +repage -crop "${CENTRE_W}x${CENTRE_H}+10+10" +repage -alpha off -depth 8 +adjoin \
        "rgb:$dir/%d.rgb"
    local sum file
    while read -r sum file; do
        file=${file##*/}
        CELL_OF_SUM[$sum]=${file%.rgb}
    done < <(md5sum "$dir"/*.rgb)
    ((${#CELL_OF_SUM[@]} == SHEET_CELLS)) ||
        fail "the card sheet $SHEET does not hold $SHEET_CELLS distinct cells"
    BACK_STRIP_SUM=$(region_sums "$SHEET" "$((CARD_WIDTH * BACK_CELL + 10)),2,$CENTRE_W,12")
}

# Fills BACKGROUND_SUM for a W x H region of plain background, once per size.
need_background_sum() {
    local size="$1x$2"
    [[ -n ${BACKGROUND_SUM[$size]:-} ]] ||
        BACKGROUND_SUM[$size]=$(convert -size "$size" "xc:rgb($BACKGROUND)" -depth 8 rgb:- | md5sum | cut -c1-32)
}

describe_cell() {
    if [[ -z $1 ]]; then
        echo "no picture of the card sheet"
    elif (($1 < SHEET_FACE_CELLS)); then
        echo "the face of card $1"
    elif (($1 == BACK_CELL)); then
        echo "the card back"
    elif (($1 >= SHEET_FIRST_SLOT_CELL)); then
        echo "the empty-slot picture of style $(($1 - SHEET_FIRST_SLOT_CELL + 1))"
    else
        echo "the unused cell $1"
    fi
}

# Checks regions of FILE, each given as "what|x,y,w,h|expected" where expected
# is a sheet cell number (the region is a card's centre), "face" (any of
# cells 0 to 51), "back-strip" or "background". Sets FACES to the cells found
# for the "face" rows, in order. On a mismatch sets REASON and returns 1.
check_regions() {
    local file=$1 rows=("${@:2}") regions=() sums row what region expected sum found i x y w h
    for row in "${rows[@]}"; do
        IFS='|' read -r what region expected <<<"$row"
        regions+=("$region")
        if [[ $expected == background ]]; then
            IFS=, read -r _ _ w h <<<"$region"
            need_background_sum "$w" "$h"
        fi
    done
    mapfile -t sums < <(region_sums "$file" "${regions[@]}")
    FACES=()
    for ((i = 0; i < ${#rows[@]}; i++)); do
        IFS='|' read -r what region expected <<<"${rows[i]}"
        IFS=, read -r x y _ _ <<<"$region"
        sum=${sums[i]}
        found=${CELL_OF_SUM[$sum]:-}
        case $expected in
        background)
            IFS=, read -r _ _ w h <<<"$region"
            [[ $sum == "${BACKGROUND_SUM[${w}x${h}]}" ]] && continue
            REASON="$what ($region) is not all background: $(first_difference "$file" "$x" "$y" "$w" "$h")"
            ;;
        back-strip)
            [[ $sum == "$BACK_STRIP_SUM" ]] && continue
            IFS=, read -r _ _ w h <<<"$region"
            REASON="$what ($region) does not show the card back: $(first_difference "$file" "$x" "$y" "$w" "$h" "$SHEET" $((CARD_WIDTH * BACK_CELL + 10)) 2)"
            ;;
        face)
            if [[ -n $found ]] && ((found < SHEET_FACE_CELLS)); then
                FACES+=("$found")
                continue
            fi
            REASON="$what (centre $region) shows $(describe_cell "$found") instead of a card face: its centre pixel ($((x + 26)),$((y + 38))) is $(pixel "$file" $((x + 26)) $((y + 38)))"
            ;;
        *)
            [[ $found == "$expected" ]] && continue
            IFS=, read -r _ _ w h <<<"$region"
            REASON="$what (centre $region) shows $(describe_cell "$found") instead of $(describe_cell "$expected"): $(first_difference "$file" "$x" "$y" "$w" "$h" "$SHEET" $((CARD_WIDTH * expected + 10)) 10)"
            ;;
        esac
        return 1
    done
}

# The centre of the card whose top-left corner is at X Y.
card_centre() { echo "$(($1 + 10)),$(($2 + 10)),$CENTRE_W,$CENTRE_H"; }

column_x() { echo "${PILE_X[FIRST_COLUMN_PILE + $1 - 1]}"; }

# The y of the corner of column N's card K, counted from 0.
column_y() {
    local pile=$((FIRST_COLUMN_PILE + $1 - 1))
    echo $((PILE_Y[pile] + PILE_DY[pile] * $2))
}

# The centre of the top card of a squared pile of COUNT cards at X Y: every
# SQUARED_GROUP cards after the first shift the stack once.
squared_top_centre() {
    local s=$((($3 + SQUARED_GROUP - 2) / SQUARED_GROUP))
    card_centre $(($1 + SQUARED_SHIFT_X * s)) $(($2 + SQUARED_SHIFT_Y * s))
}

# A freshly dealt table: background between the piles, a face-down stock of 24,
# column n with n-1 face-down cards under one face-up card, an empty waste and
# four empty foundations with their slot picture. Sets TOPS to the seven column
# tops' card ids.
dealt_table() {
    local file=$1 rows=() n k f p x
    rows+=("background between stock and column 1|20,120,1,1|background")
    rows+=("background right of the waste|250,60,1,1|background")
    rows+=("background below the columns|400,500,1,1|background")
    rows+=("stock's top card|$(squared_top_centre "$STOCK_X" "$STOCK_Y" 24)|$BACK_CELL")
    rows+=("waste slot|${PILE_X[WASTE_PILE]},${PILE_Y[WASTE_PILE]},$CARD_WIDTH,$CARD_HEIGHT|background")
    for ((f = FIRST_FOUNDATION_PILE; f < FIRST_FOUNDATION_PILE + FOUNDATION_COUNT; f++)); do
        rows+=("foundation $((f - FIRST_FOUNDATION_PILE + 1))|$(card_centre "${PILE_X[f]}" "${PILE_Y[f]}")|$SLOT_STYLE3_CELL")
    done
    for ((n = 1; n <= COLUMN_COUNT; n++)); do
        p=$((FIRST_COLUMN_PILE + n - 1))
        x=${PILE_X[p]}
        for ((k = 0; k < n - 1; k++)); do
            rows+=("column $n face-down card $((k + 1))|$((x + 10)),$((PILE_Y[p] + PILE_DY[p] * k + 2)),$CENTRE_W,12|back-strip")
        done
        rows+=("column $n top card|$(card_centre "$x" $((PILE_Y[p] + PILE_DY[p] * (n - 1))))|face")
    done
    check_regions "$file" "${rows[@]}" || return 1
    TOPS=("${FACES[@]}")
    if [[ $(printf '%s\n' "${TOPS[@]}" | sort -u | wc -l) -ne 7 ]]; then
        REASON="the column tops are not seven different cards: ${TOPS[*]}"
        return 1
    fi
}

# The await check for a dealt table on a fresh screenshot.
screen_dealt() {
    shoot "${1:-dealt}"
    dealt_table "$SHOT"
}

# The usual opening: a private display, the sheet's cells, and the game
# started from the build directory on a dealt table.
start_dealt_game() {
    start_display
    load_sheet
    step "start the game"
    start_game "$BUILD"
    await 10 "the dealt table never appeared" screen_dealt
}
