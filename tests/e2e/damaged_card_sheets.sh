#!/usr/bin/env bash
# The real game on damaged card sheets, one row of CASES each: it starts, takes
# stock clicks, a drag, a right click, N and R, and Escape ends it with status
# 0. A sheet that cannot be read gives the one error line and a table of bare
# background; a sheet SDL reads, however odd, gives no line, and the game draws
# what the sheet holds: a cell the sheet is too small for is cut off or missing.
# Every fixture is made here from the generated sheet. A game that hangs on a
# fixture (a FIFO it waits on, a header it believes) fails the row's first
# screen check within its deadline.
source "$(dirname "$0")/harness.sh"

# The game may be built with AddressSanitizer, whose leak report at exit would
# otherwise count SDL's own allocations against it.
LSAN_SUPPRESSIONS=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$LSAN_SUPPRESSIONS

readonly SHEET_WIDTH=$((CARD_WIDTH * SHEET_CELLS))
readonly GREEN=$SHEET_COLOUR_KEY
# Column 1's only card, column 2's face-down card and the strip of it that the
# card above leaves in view (one fan step high), column 7's top card after the
# deal, and the waste.
COLUMN1_X=$(column_x 1) COLUMN1_Y=$(column_y 1 0)
COLUMN2_X=$(column_x 2) COLUMN2_Y=$(column_y 2 0) COLUMN2_FAN=$(($(column_y 2 1) - $(column_y 2 0)))
COLUMN7_X=$(column_x 7) COLUMN7_TOP_Y=$(column_y 7 6)
readonly COLUMN1_X COLUMN1_Y COLUMN2_X COLUMN2_Y COLUMN2_FAN COLUMN7_X COLUMN7_TOP_Y
readonly WASTE_X=${PILE_X[WASTE_PILE]} WASTE_Y=${PILE_Y[WASTE_PILE]}

# name | fails | what the error line must say after "Unable to load deck.bmp: "
#   (nothing: SDL's own reason, which differs between its versions)
# name | loads | bits per pixel | width | height | compression | the colour that is see-through
# The key is pure green as SDL maps it into the sheet's own format: a palette
# without pure green gives the nearest entry, which of black and white is black.
CASES=(
    "missing|fails"
    "cut_in_half|fails"
    "cut_in_header|fails"
    "text|fails"
    "fifo|fails|gfx/deck_default.bmp is not a regular file"
    "directory|fails|gfx/deck_default.bmp is not a regular file"
    "eighty_thousand_rows|fails|gfx/deck_default.bmp declares a picture far larger than a card sheet"
    "narrow|loads|24|$((CARD_WIDTH * 30))|$CARD_HEIGHT|0|$GREEN"
    "short|loads|24|$SHEET_WIDTH|50|0|$GREEN"
    "palette|loads|8|$SHEET_WIDTH|$CARD_HEIGHT|0|$GREEN"
    "one_bit|loads|1|$SHEET_WIDTH|$CARD_HEIGHT|0|0,0,0"
    "top_down|loads|24|$SHEET_WIDTH|$CARD_HEIGHT|0|$GREEN"
    "run_length|loads|8|$SHEET_WIDTH|$CARD_HEIGHT|1|$GREEN"
    "bit_fields|loads|32|$SHEET_WIDTH|$CARD_HEIGHT|3|$GREEN"
)

make_missing() { :; }
make_cut_in_half() { head -c $(($(stat -c %s "$SHEET") / 2)) "$SHEET" >"$1"; }
# The 14-byte file header and half of the 40-byte information header.
make_cut_in_header() { head -c 34 "$SHEET" >"$1"; }
make_text() { printf 'deck_default.bmp\nthis is a note, not a picture\n' >"$1"; }
make_narrow() { convert "$SHEET" -crop "$((CARD_WIDTH * 30))x${CARD_HEIGHT}+0+0" +repage -type TrueColor "BMP3:$1"; }
make_short() { convert "$SHEET" -crop "${SHEET_WIDTH}x50+0+0" +repage -type TrueColor "BMP3:$1"; }
make_palette() { convert "$SHEET" +dither -colors 256 -type Palette -compress None "BMP3:$1"; }
make_one_bit() { convert "$SHEET" -colorspace Gray -threshold 50% -type Bilevel "BMP3:$1"; }
# Opening a FIFO for reading waits for a writer, and none ever comes.
make_fifo() { mkfifo "$1"; }
make_directory() { mkdir "$1"; }
# Little-endian 32-bit VALUE over the four bytes at OFFSET of FILE.
patch_le32() {
    local file=$1 offset=$2 value=$3 bytes='' i
    for ((i = 0; i < 4; i++)); do
        bytes+=$(printf '\\x%02x' $(((value >> (8 * i)) & 0xff)))
    done
    printf '%b' "$bytes" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}
# The sheet's own pixels under a header that declares 80,000 rows: believed,
# it would have the game take a gigabyte before finding the file too short.
make_eighty_thousand_rows() {
    cp "$SHEET" "$1"
    patch_le32 "$1" 22 80000
}
# The rows stored from the top down, told by a negative height.
make_top_down() {
    convert "$SHEET" -flip -type TrueColor "BMP3:$1"
    patch_le32 "$1" 22 $(((1 << 32) - CARD_HEIGHT))
}
make_run_length() { convert "$SHEET" +dither -colors 256 -type Palette -compress RLE "BMP3:$1"; }
make_bit_fields() { convert "$SHEET" -type TrueColorAlpha "BMP:$1"; }

# A fixture that is not what its row says would test something else.
check_fixture() {
    local file=$1 bits=$2 width=$3 height=$4 compression=$5 key=$6 found histogram
    found="$(od -An -tu2 -j28 -N2 "$file" | tr -d ' ') $(identify -format '%w %h' "$file")"
    found+=" $(od -An -tu4 -j30 -N4 "$file" | tr -d ' ')"
    [[ $found == "$bits $width $height $compression" ]] ||
        fail "fixture $file is $found (bits, width, height, compression), not $bits $width $height $compression"
    histogram=$(convert "$file" -format %c histogram:info:)
    # An alpha channel, opaque throughout, adds a fourth value to each colour.
    [[ $histogram == *"($key)"* || $histogram == *"($key,255)"* ]] ||
        fail "fixture $file has no pixel of its see-through colour $key"
}

# The sheet as the game draws it, as two pictures of all its cells: every cell on
# bare table (ON_TABLE), and every cell on the style-3 empty-slot picture that
# a tableau column draws beneath its cards (ON_SLOT). Both have the key colour
# see-through and show what lies beneath where the fixture holds no pixels.
drawn_sheets() {
    local fixture=$1 key=$2 dir=$3 regions=() sums c
    convert "$fixture" -alpha set -transparent "rgb($key)" -background none \
        -extent "${SHEET_WIDTH}x${CARD_HEIGHT}" "png:$dir/keyed.png"
    convert "$dir/keyed.png" -crop "${CARD_WIDTH}x${CARD_HEIGHT}+$((CARD_WIDTH * SLOT_STYLE3_CELL))+0" +repage \
        "png:$dir/slot.png"
    ON_TABLE=$dir/on_table.png
    ON_SLOT=$dir/on_slot.png
    convert -size "${SHEET_WIDTH}x${CARD_HEIGHT}" "xc:rgb($BACKGROUND)" "$dir/keyed.png" -composite \
        -alpha off "png:$ON_TABLE"
    convert -size "${SHEET_WIDTH}x${CARD_HEIGHT}" "xc:rgb($BACKGROUND)" \
        \( "$dir/slot.png" -duplicate $((SHEET_CELLS - 1)) +append \) -composite \
        "$dir/keyed.png" -composite -alpha off "png:$ON_SLOT"
    for ((c = 0; c < 52; c++)); do
        regions+=("$((CARD_WIDTH * c)),0,$CARD_WIDTH,$CARD_HEIGHT")
    done
    ON_TABLE_FACES=()
    mapfile -t sums < <(region_sums "$ON_TABLE" "${regions[@]}" "$((CARD_WIDTH * SLOT_STYLE3_CELL)),0,$CARD_WIDTH,$CARD_HEIGHT")
    for ((c = 0; c < 52; c++)); do
        ON_TABLE_FACES[${sums[c]}]=$c
    done
    ON_TABLE_SLOT=${sums[52]}
    ON_SLOT_FACES=()
    mapfile -t sums < <(region_sums "$ON_SLOT" "${regions[@]}" "$((CARD_WIDTH * BACK_CELL)),0,$CARD_WIDTH,$COLUMN2_FAN")
    for ((c = 0; c < 52; c++)); do
        ON_SLOT_FACES[${sums[c]}]=$c
    done
    ON_SLOT_BACK_TOP=${sums[52]}
}
declare -A ON_TABLE_FACES=() ON_SLOT_FACES=()

# Sets REASON and returns 1 when region WHAT (x,y,w,h) of the screenshot,
# whose checksum is FOUND, is not the picture at RX,RY of REFERENCE, with SUM.
expect_drawn() {
    local what=$1 region=$2 found=$3 sum=$4 reference=$5 rx=$6 ry=$7 x y w h
    [[ $found == "$sum" ]] && return 0
    IFS=, read -r x y w h <<<"$region"
    REASON="$what ($region) is not what the sheet holds: $(first_difference "$SHOT" "$x" "$y" "$w" "$h" "$reference" "$rx" "$ry")"
    return 1
}

# Column 1's only card and column 2's face-down card (the strip its top card
# leaves uncovered) lie on their column's slot picture, the foundations' slot
# pictures on bare table: each shows its cell of the drawn sheet, whole.
table_as_drawn() {
    local regions=("$COLUMN1_X,$COLUMN1_Y,$CARD_WIDTH,$CARD_HEIGHT"
        "$COLUMN2_X,$COLUMN2_Y,$CARD_WIDTH,$COLUMN2_FAN") sums f k
    shoot "$1"
    for ((f = FIRST_FOUNDATION_PILE; f < FIRST_FOUNDATION_PILE + FOUNDATION_COUNT; f++)); do
        regions+=("${PILE_X[f]},${PILE_Y[f]},$CARD_WIDTH,$CARD_HEIGHT")
    done
    mapfile -t sums < <(region_sums "$SHOT" "${regions[@]}")
    if [[ -z ${ON_SLOT_FACES[${sums[0]}]:-} ]]; then
        REASON="column 1's card (${regions[0]}) is none of the sheet's faces as drawn: its centre pixel is $(pixel "$SHOT" $((COLUMN1_X + CARD_MIDDLE_X)) $((COLUMN1_Y + CARD_MIDDLE_Y)))"
        return 1
    fi
    expect_drawn "column 2's face-down card" "${regions[1]}" "${sums[1]}" "$ON_SLOT_BACK_TOP" \
        "$ON_SLOT" $((CARD_WIDTH * BACK_CELL)) 0 || return 1
    for k in 2 3 4 5; do
        expect_drawn "foundation $((k - 1))" "${regions[k]}" "${sums[k]}" "$ON_TABLE_SLOT" \
            "$ON_TABLE" $((CARD_WIDTH * SLOT_STYLE3_CELL)) 0 || return 1
    done
}

# After one stock click the waste holds one card, on bare table: the waste
# draws no slot picture.
waste_as_drawn() {
    local sum
    shoot "$1"
    sum=$(region_sums "$SHOT" "$WASTE_X,$WASTE_Y,$CARD_WIDTH,$CARD_HEIGHT")
    [[ -n ${ON_TABLE_FACES[$sum]:-} ]] && return 0
    REASON="the waste's card is none of the sheet's faces as drawn: its centre pixel is $(pixel "$SHOT" $((WASTE_X + CARD_MIDDLE_X)) $((WASTE_Y + CARD_MIDDLE_Y)))"
    return 1
}

background_only() {
    shoot "$1"
    check_regions "$SHOT" "the whole screen|0,0,800,600|background"
}

moves() {
    xdotool mousemove "${STOCK_MIDDLE[@]}" click 1
    xdotool mousemove "${STOCK_MIDDLE[@]}" click 1
    xdotool mousemove $((COLUMN7_X + CARD_MIDDLE_X)) $((COLUMN7_TOP_Y + CARD_MIDDLE_Y)) mousedown 1 \
        mousemove 500 350 mousemove 300 420 mouseup 1
    xdotool mousemove $((COLUMN1_X + CARD_MIDDLE_X)) $((COLUMN1_Y + CARD_MIDDLE_Y)) click 3
    xdotool key n key r
}

start_display
for row in "${CASES[@]}"; do
    IFS='|' read -r name outcome details <<<"$row"
    if [[ $outcome == fails ]]; then
        reason=$details
    else
        IFS='|' read -r bits width height compression key <<<"$details"
    fi
    step "$name"
    place=$WORK/$name
    mkdir -p "$place/gfx"
    cp -r "$BUILD/font" "$place/font"
    fixture=$place/gfx/deck_default.bmp
    "make_$name" "$fixture"

    if [[ $outcome == fails ]]; then
        start_game "$place"
        await 10 "$name: the screen never showed the background alone" background_only "$name-start"
        moves
        await 5 "$name: pictures appeared without a card sheet" background_only "$name-played"
    else
        check_fixture "$fixture" "$bits" "$width" "$height" "$compression" "$key"
        drawn_sheets "$fixture" "$key" "$place"
        start_game "$place"
        await 10 "$name: the dealt table does not show the sheet" table_as_drawn "$name-start"
        xdotool mousemove "${STOCK_MIDDLE[@]}" click 1
        await 5 "$name: the waste does not show a card of the sheet" waste_as_drawn "$name-waste"
        moves
        await 5 "$name: the new deal does not show the sheet" table_as_drawn "$name-played"
    fi

    xdotool key Escape
    await_exit 5 "Escape"
    [[ $EXIT_STATUS -eq 0 ]] || fail "$name: Escape ended the game with status $EXIT_STATUS; $(game_output)"
    mapfile -t lines <"$WORK/stdout"
    if [[ $outcome == fails ]]; then
        [[ ${#lines[@]} -eq 1 && ${lines[0]} =~ ^"Unable to load deck.bmp: ". ]] ||
            fail "$name: expected one line \"Unable to load deck.bmp: \" and a reason, got: ${lines[*]:-nothing}"
        [[ -z $reason || ${lines[0]} == "Unable to load deck.bmp: $reason" ]] ||
            fail "$name: expected the reason \"$reason\", got: ${lines[0]}"
        echo "${lines[0]}"
    else
        [[ ${#lines[@]} -eq 0 ]] || fail "$name: the game printed: ${lines[*]}"
    fi
done
echo "PASS"
