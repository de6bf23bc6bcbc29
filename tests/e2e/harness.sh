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
# draws its table at the screen's own resolution, scaled and centred, with
# cards it reduces for that size; print_view, from the game's own code, says
# where the table lies and writes those cards, and table points are placed on
# the screen as the game places them (screen_point, table_rect, card_centre).
# Card pictures are recognised by comparing the centre of a card (10 of its
# points in from each edge, clear of the transparent corners) with the same
# part of each cell of the cards the game draws on that screen.

source "$(dirname "${BASH_SOURCE[0]}")/../arguments.sh"
need_arguments 2 "SOLVANE_BINARY BUILD_DIR" "$@"
SOLVANE=$1
BUILD=$2
SHEET=$BUILD/gfx/deck_default.bmp
PRINT_VIEW=$BUILD/print_view
readonly DECK_SVG=$(dirname "${BASH_SOURCE[0]}")/../../assets/cards/tango.svgz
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

# The screen the game runs on; start_display sets it.
SCREEN_W=800 SCREEN_H=600

# Where the game puts its table on the screen (graphics/TableView.h), as
# print_view answers from the game's own code for the view set last (set_view,
# which start_display calls with the screen's size): the scale VIEW_NUM /
# VIEW_DEN, the table's corner, a card picture's size and how many cells lie
# in a row of the cards' sheet; and the pixel from which each of the table's
# points is drawn. The table points of the functions below are mapped for it.
SHEET_COLUMNS=$SHEET_CELLS
VIEW_W='' VIEW_H=''
# print_view's answers for the points (t, t), for t up to VIEW_REACH (the
# table's larger side) past the table on each side, flat: x then y of each, so
# that a script's many points cost no call.
VIEW_PIXELS=()
readonly VIEW_REACH=$((TABLE_WIDTH > TABLE_HEIGHT ? TABLE_WIDTH : TABLE_HEIGHT))

# Maps table points for the table fitted to a W x H screen (or window) from
# now on; asks print_view only when the size changes.
set_view() {
    local w=$1 h=$2 points=() t answer
    [[ ${VIEW_W}x$VIEW_H != "${w}x$h" ]] || return 0
    for ((t = -VIEW_REACH; t <= 2 * VIEW_REACH; t++)); do
        points+=("$t" "$t")
    done
    # A card's centre, clear of its transparent corners: INSET pixels in from
    # each edge of its picture, and the strip of a face-down card that the card
    # on it leaves showing: STRIP_H pixels from STRIP_Y.
    if [[ ${w}x$h == "${TABLE_WIDTH}x$TABLE_HEIGHT" ]]; then
        # The table as it is, point for pixel: nothing built is needed (the
        # installed game is checked where nothing is built).
        VIEW_NUM=1 VIEW_DEN=1 TABLE_LEFT=0 TABLE_TOP=0 CARD_W=$CARD_WIDTH CARD_H=$CARD_HEIGHT
        VIEW_PIXELS=("${points[@]}")
        INSET=10 STRIP_Y=2 STRIP_H=12
    else
        [[ -x $PRINT_VIEW ]] || fail "no print_view at $PRINT_VIEW (built by the print_view target)"
        answer=$("$PRINT_VIEW" "$w" "$h") || fail "print_view failed for ${w}x$h"
        eval "$answer"
        answer=$("$PRINT_VIEW" "$w" "$h" --points "${points[@]}") ||
            fail "print_view placed no points for ${w}x$h"
        read -ra VIEW_PIXELS -d '' <<<"$answer" || true
        answer=$("$PRINT_VIEW" "$w" "$h" --sizes 10 2 12) || fail "print_view sized nothing for ${w}x$h"
        read -r -d '' INSET STRIP_Y STRIP_H <<<"$answer" || true
    fi
    CENTRE_W=$((CARD_W - 2 * INSET)) CENTRE_H=$((CARD_H - 2 * INSET))
    VIEW_W=$w VIEW_H=$h
}

# The corner of the view on the screen: a window's inside (use_view).
VIEW_LEFT=0 VIEW_TOP=0

# The screen pixel from which table point T is drawn on AXIS (0 for x, 1 for y).
view_pixel() {
    local i=$((2 * ($2 + VIEW_REACH) + $1)) corner=(VIEW_LEFT VIEW_TOP)
    ((i >= 0 && i < ${#VIEW_PIXELS[@]})) || fail "table point $2 lies past those print_view placed"
    echo $((VIEW_PIXELS[i] + ${corner[$1]}))
}
screen_x() { view_pixel 0 "$1"; }
screen_y() { view_pixel 1 "$1"; }

set_view "$SCREEN_W" "$SCREEN_H"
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
# succeeds; fails with WHAT and the last REASON once a check begun SECONDS
# after the call has failed too. The verdict rests on that last check alone:
# on a busy machine one check (a screenshot and its comparison) can take
# longer than the whole wait, and a screenshot taken at its start may show a
# moment the game has long since left.
await() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds)) started
    for (( ; ; )); do
        started=$SECONDS
        "$@" && return 0
        ((started < deadline)) || fail "$what (after ${seconds} s): $REASON"
        sleep 0.05
    done
}

display_ready() {
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/xvfb.log")"
    REASON="Xvfb has not reported its display number"
    [[ -s $WORK/display ]]
}

# Where the game shows its table in an area of WxH pixels whose corner is
# pixel LEFT TOP of the screen (0 0 unless given): the whole screen in full
# screen, or a window's inside. The cards to recognise are those the game
# draws at that size, once the sheet is loaded again (load_sheet).
use_view() {
    local w=$1 h=$2
    set_view "$w" "$h"
    VIEW_LEFT=${3:-0} VIEW_TOP=${4:-0}
    SHEET=$BUILD/gfx/deck_default.bmp SHEET_COLUMNS=$SHEET_CELLS
    if ((VIEW_NUM != VIEW_DEN)); then
        SHEET=$WORK/cards-${w}x$h.bmp SHEET_COLUMNS=$SHEET_LARGE_COLUMNS
        [[ -f $SHEET ]] || (cd "$BUILD" && SDL_VIDEODRIVER=dummy "$PRINT_VIEW" "$w" "$h" "$SHEET" >/dev/null) ||
            fail "print_view wrote no cards for ${w}x$h"
    fi
}

# Starts a server with a screen of WxH (800x600 unless given), its whole
# screen the view of the table.
start_display() {
    local size=${1:-800x600}
    SCREEN_W=${size%x*} SCREEN_H=${size#*x}
    use_view "$SCREEN_W" "$SCREEN_H"
    # -displayfd lets the server pick a free display number itself, so
    # parallel tests cannot race for one; it writes the number once it accepts
    # clients. A script may start a server again; the number of the one before must not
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

# Starts openbox and kills it as a crash would. Another client stays
# connected, so that the server does not reset when openbox goes.
leave_dead_window_manager() {
    xprop -root -spy _NET_ACTIVE_WINDOW >/dev/null 2>&1 &
    OTHER_PIDS+=($!)
    start_window_manager
    local mark
    mark=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '/window id/ { print $NF }')
    kill -KILL "$WM_PID"
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=
    gone() {
        REASON="openbox's window $mark is still there"
        ! xwininfo -id "$mark" >/dev/null 2>&1
    }
    await 10 "openbox's window outlived it" gone
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id # $mark" ||
        fail "the root window no longer names openbox's window $mark"
}

# Prints "X Y": the screen pixel that shows table point X Y, where a press acts
# on that point.
screen_point() { echo "$(screen_x "$1") $(screen_y "$2")"; }

# Prints "x,y,w,h": the screen pixels that show the table's W x H points at X Y.
table_rect() {
    local x y
    x=$(screen_x "$1") y=$(screen_y "$2")
    echo "$x,$y,$(($(screen_x $(($1 + $3))) - x)),$(($(screen_y $(($2 + $4))) - y))"
}

# Prints "x y": the corner of sheet cell C in the cards' sheet.
cell_origin() { echo "$(($1 % SHEET_COLUMNS * CARD_W)) $(($1 / SHEET_COLUMNS * CARD_H))"; }

# Fills the pipe open on descriptor FD until a write would wait; nothing
# reads it.
fill_pipe() {
    timeout 2 cat /dev/zero >&"$1" || true
}

game_output() {
    echo "stdout: $(cat "$WORK/stdout" 2>/dev/null)"
    echo "stderr: $(tail -n5 "$WORK/stderr" 2>/dev/null)"
}

# Starts the game with DIR as its working directory, and any NAME=VALUE
# settings in its environment, and waits for its mapped window; sets WINDOW to
# the window's id.
start_game() {
    local dir=$1
    (cd "$dir" && exec env "${@:2}" "$SOLVANE") >"$WORK/stdout" 2>"$WORK/stderr" &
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
    timeout 10 xwd -root -silent | convert xwd:- "png:$SHOT" || fail "screenshot $1 failed"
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

screen_sum() { region_sums "$1" "0,0,$SCREEN_W,$SCREEN_H"; }

declare -A CELL_OF_SUM=()
declare -A BACKGROUND_SUM=()
BACK_STRIP_SUM=

# Checksums of every sheet cell's centre, and of a strip of the card back as a
# face-down card covered by the next one shows it (rows 2 to 13 of 97).
load_sheet() {
    local dir=$WORK/cells i
    CELL_OF_SUM=()
    rm -rf "$dir"
    mkdir -p "$dir"
    [[ -f $SHEET ]] || fail "no card sheet at $SHEET"
    # Cells are cut row by row, so a cut's number is its cell's.
    convert "$SHEET" -crop "${CARD_W}x${CARD_H}" +repage -crop "${CENTRE_W}x${CENTRE_H}+$INSET+$INSET" +repage -alpha off -depth 8 +adjoin \
        "rgb:$dir/%d.rgb"
    local sum file
    while read -r sum file; do
        file=${file##*/}
        ((${file%.rgb} < SHEET_CELLS)) && CELL_OF_SUM[$sum]=${file%.rgb}
    done < <(md5sum "$dir"/*.rgb)
    ((${#CELL_OF_SUM[@]} == SHEET_CELLS)) ||
        fail "the card sheet $SHEET does not hold $SHEET_CELLS distinct cells"
    local bx by
    read -r bx by < <(cell_origin "$BACK_CELL")
    BACK_STRIP_SUM=$(region_sums "$SHEET" "$((bx + INSET)),$((by + STRIP_Y)),$CENTRE_W,$STRIP_H")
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
            read -r cx cy < <(cell_origin "$BACK_CELL")
            REASON="$what ($region) does not show the card back: $(first_difference "$file" "$x" "$y" "$w" "$h" "$SHEET" $((cx + INSET)) $((cy + STRIP_Y)))"
            ;;
        face)
            if [[ -n $found ]] && ((found < SHEET_FACE_CELLS)); then
                FACES+=("$found")
                continue
            fi
            REASON="$what (centre $region) shows $(describe_cell "$found") instead of a card face: its centre pixel ($((x + CENTRE_W / 2)),$((y + CENTRE_H / 2))) is $(pixel "$file" $((x + CENTRE_W / 2)) $((y + CENTRE_H / 2)))"
            ;;
        *)
            [[ $found == "$expected" ]] && continue
            IFS=, read -r _ _ w h <<<"$region"
            read -r cx cy < <(cell_origin "$expected")
            REASON="$what (centre $region) shows $(describe_cell "$found") instead of $(describe_cell "$expected"): $(first_difference "$file" "$x" "$y" "$w" "$h" "$SHEET" $((cx + INSET)) $((cy + INSET)))"
            ;;
        esac
        return 1
    done
}

# The centre of the card whose top-left corner is at table point X Y, on the screen.
card_centre() { echo "$(($(screen_x "$1") + INSET)),$(($(screen_y "$2") + INSET)),$CENTRE_W,$CENTRE_H"; }

# The strip that shows of the face-down card whose corner is at table point X Y.
back_strip() { echo "$(($(screen_x "$1") + INSET)),$(($(screen_y "$2") + STRIP_Y)),$CENTRE_W,$STRIP_H"; }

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
    rows+=("background between stock and column 1|$(table_rect 20 120 1 1)|background")
    rows+=("background right of the waste|$(table_rect 250 60 1 1)|background")
    rows+=("background below the columns|$(table_rect 400 500 1 1)|background")
    rows+=("stock's top card|$(squared_top_centre "$STOCK_X" "$STOCK_Y" 24)|$BACK_CELL")
    rows+=("waste slot|$(table_rect "${PILE_X[WASTE_PILE]}" "${PILE_Y[WASTE_PILE]}" "$CARD_WIDTH" "$CARD_HEIGHT")|background")
    for ((f = FIRST_FOUNDATION_PILE; f < FIRST_FOUNDATION_PILE + FOUNDATION_COUNT; f++)); do
        rows+=("foundation $((f - FIRST_FOUNDATION_PILE + 1))|$(card_centre "${PILE_X[f]}" "${PILE_Y[f]}")|$SLOT_STYLE3_CELL")
    done
    for ((n = 1; n <= COLUMN_COUNT; n++)); do
        p=$((FIRST_COLUMN_PILE + n - 1))
        x=${PILE_X[p]}
        for ((k = 0; k < n - 1; k++)); do
            rows+=("column $n face-down card $((k + 1))|$(back_strip "$x" $((PILE_Y[p] + PILE_DY[p] * k)))|back-strip")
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

# The await check for a screen that has stopped changing: a screenshot into
# NAME whose checksum equals the one before it, which LAST_SUM then holds.
screen_settled() {
    shoot "$1"
    local sum
    sum=$(screen_sum "$SHOT")
    [[ $sum == "${LAST_SUM:-}" ]] && return 0
    LAST_SUM=$sum
    REASON="the screen still changes"
    return 1
}

# The await check for a screenshot into NAME whose checksum is SUM, the
# checksum of the screen called WHAT.
screen_is() {
    shoot "$1"
    [[ $(screen_sum "$SHOT") == "$2" ]] && return 0
    REASON="the screen differs from $3"
    return 1
}

# Moves the pointer to the pixel that shows table point X Y.
move_pointer() { xdotool mousemove $(screen_point "$1" "$2"); }

# Drags with the left button from table point FX FY to TX TY, in eight steps.
drag_between() {
    local fx=$1 fy=$2 tx=$3 ty=$4 i
    move_pointer "$fx" "$fy"
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        move_pointer $((fx + (tx - fx) * i / 8)) $((fy + (ty - fy) * i / 8))
        sleep 0.02
    done
    xdotool mouseup 1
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

# How far the card ID whose picture's corner is at screen pixel X Y of FILE
# differs from the same card rendered straight from the vector deck at the
# size the game draws it (CARD_W x CARD_H), over the table's colour, by the
# same librsvg and card outline as the card sheet (make_deck_sheet --card):
# the mean difference, 0-255 a channel, leaving out a rim of 4 pixels and
# taking the best alignment within 3 pixels. A card downscaled once from a 2x
# or 4x rendering scores about 2 or 1.3, an 800x600 picture scaled up 4 to 6.
card_sharpness() {
    local id=$1 x=$2 y=$3 file=$4 rim=4 search=3 suits=(club diamond spade heart)
    local ranks=(1 2 3 4 5 6 7 8 9 10 jack queen king) result normalised
    local element=${suits[id / 13]}_${ranks[id % 13]}
    "$BUILD/tools/make_deck_sheet" --card "$DECK_SVG" "$element" \
        "$CARD_W" "$CARD_H" "$WORK/vector-$id.png" || fail "make_deck_sheet could not render $element"
    convert "$WORK/vector-$id.png" -background "rgb($TABLE_COLOUR)" -flatten \
        -crop "$((CARD_W - 2 * rim))x$((CARD_H - 2 * rim))+$rim+$rim" +repage "$WORK/vector-$id-inner.png"
    convert "$file" -crop "$((CARD_W - 2 * rim + 2 * search))x$((CARD_H - 2 * rim + 2 * search))+$((x + rim - search))+$((y + rim - search))" \
        +repage "$WORK/screen-$id.png"
    # "absolute (normalised) @ x,y": the best place and its mean difference, 0-1.
    result=$(compare -metric MAE -subimage-search "$WORK/screen-$id.png" "$WORK/vector-$id-inner.png" \
        null: 2>&1 || true)
    normalised=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$result")
    [[ -n $normalised ]] || fail "compare gave no measure for $element: $result"
    awk -v v="$normalised" 'BEGIN { printf "%.2f", v * 255 }'
}
