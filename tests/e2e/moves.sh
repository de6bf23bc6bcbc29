#!/usr/bin/env bash
# Real moves on a random deal, each chosen from what the screen shows: a right
# click sends an ace home, a press turns up the face-down card that a move
# uncovered, and a drag lands a card on a column. The script keeps its own
# record of every pile and, after each move, compares the whole table with it:
# the moved card where it belongs, what lay beneath it now on top of its old
# pile, and nothing else changed. The screenshot after each move stays in the
# output folder, numbered in the order of the moves.
source "$(dirname "$0")/harness.sh"

readonly SUITS=(clubs diamonds spades hearts)
readonly RANKS=(ace 2 3 4 5 6 7 8 9 10 jack queen king)
readonly STOCK_STYLE2_CELL=$((BACK_CELL + 2))
# Deals in which to look for each kind of move; one deal almost always has one.
readonly MAX_DEALS=4
# Looking through a whole stock takes a few seconds; no new deal is started
# after this many seconds, so that a failure reports itself before the test's
# own timeout ends it.
readonly BUDGET=90

card_name() { echo "the ${RANKS[$1 % 13]} of ${SUITS[$1 / 13]} ($1)"; }

# The record of the table. A "?" stands for the one card that the last action
# put face up without the script knowing it yet (a card dealt to the waste, a
# column's top turned up); the next look at the screen names it.
DOWN=()       # per column 1..7: its number of face-down cards
UP=()         # per column 1..7: its face-up card ids, bottom first
WASTE=()      # card ids, bottom first
FOUNDATION=() # per foundation 0..3: card ids, bottom first
STOCK=0
UNKNOWN= # "waste" or the number of the column holding the "?"
MOVES=0  # numbers the screenshots

# Records a fresh deal whose column tops are TOPS.
record_deal() {
    local n
    for n in 1 2 3 4 5 6 7; do
        DOWN[n]=$((n - 1))
        UP[n]=${TOPS[n - 1]}
    done
    WASTE=()
    FOUNDATION=("" "" "" "")
    STOCK=24
    UNKNOWN=
    DEAL_SECOND=$(date +%s)
}

# The helpers below set variables instead of printing: the checks run them
# many times a second, and a command substitution costs a fork each.

# Column N's face-up cards (COLUMN_UP), its number of cards (COLUMN_SIZE), its
# face-up top card (COLUMN_TOP, empty when the column is empty or its top lies
# face down), the corner where its top card lies (COLUMN_X, COLUMN_TOP_Y; for
# an empty column one fan step above its first card's place), where its first
# card lies (COLUMN_Y) and its fan step (COLUMN_FAN).
read_column() {
    read -ra COLUMN_UP <<<"${UP[$1]}"
    COLUMN_SIZE=$((DOWN[$1] + ${#COLUMN_UP[@]}))
    COLUMN_TOP=
    ((${#COLUMN_UP[@]} == 0)) || COLUMN_TOP=${COLUMN_UP[-1]}
    local pile=$((FIRST_COLUMN_PILE + $1 - 1))
    COLUMN_X=${PILE_X[pile]} COLUMN_Y=${PILE_Y[pile]} COLUMN_FAN=${PILE_DY[pile]}
    COLUMN_TOP_Y=$((COLUMN_Y + COLUMN_FAN * (COLUMN_SIZE - 1)))
}

# The waste's top card (WASTE_TOP, empty for an empty waste) and its corner
# (WASTE_X, WASTE_Y): squared piles shift every SQUARED_GROUP cards after the
# first.
read_waste() {
    local s=$(((${#WASTE[@]} + SQUARED_GROUP - 2) / SQUARED_GROUP))
    WASTE_TOP=
    ((${#WASTE[@]} == 0)) || WASTE_TOP=${WASTE[-1]}
    WASTE_X=$((PILE_X[WASTE_PILE] + SQUARED_SHIFT_X * s))
    WASTE_Y=$((PILE_Y[WASTE_PILE] + SQUARED_SHIFT_Y * s))
}

# The top card of column N or of the waste: PILE_TOP, with its corner TOP_X,
# TOP_Y.
read_pile_top() {
    if [[ $1 == waste ]]; then
        read_waste
        PILE_TOP=$WASTE_TOP TOP_X=$WASTE_X TOP_Y=$WASTE_Y
    else
        read_column "$1"
        PILE_TOP=$COLUMN_TOP TOP_X=$COLUMN_X TOP_Y=$COLUMN_TOP_Y
    fi
}

# The centre of a card with its corner at X Y, as check_regions takes it;
# with COUNT, of the top card of a squared pile of that many cards.
centre() {
    local s=0
    (($# < 3)) || s=$((($3 + SQUARED_GROUP - 2) / SQUARED_GROUP))
    CENTRE="$(($1 + SQUARED_SHIFT_X * s + 10)),$(($2 + SQUARED_SHIFT_Y * s + 10)),$CENTRE_W,$CENTRE_H"
}

# Checksums of the strip of each face that a card covering it leaves in view:
# rows 2 to 15, 10 pixels in from each side, like the back strip of the harness.
FACE_STRIP_SUM=()
load_face_strips() {
    local regions=() id
    for ((id = 0; id < 52; id++)); do
        regions+=("$((CARD_WIDTH * id + 10)),2,$CENTRE_W,14")
    done
    mapfile -t FACE_STRIP_SUM < <(region_sums "$SHEET" "${regions[@]}")
    (($(printf '%s\n' "${FACE_STRIP_SUM[@]}" | sort -u | wc -l) == 52)) ||
        fail "the uncovered strips of the 52 faces in $SHEET are not all different"
}

# Fills ROWS (rows for check_regions) and STRIPS ("what|x,y,w,h|card id" for
# covered face-up cards) with what the record says the table shows: the whole
# table, or with SCOPE "stock-and-waste" only those two piles.
expected_rows() {
    local scope=${1:-all} n k x y f cards expected
    ROWS=()
    STRIPS=()
    if ((STOCK > 0)); then
        centre "$STOCK_X" "$STOCK_Y" "$STOCK"
        ROWS+=("stock's top card|$CENTRE|$BACK_CELL")
    else
        centre "$STOCK_X" "$STOCK_Y"
        ROWS+=("the empty stock|$CENTRE|$STOCK_STYLE2_CELL")
    fi
    read_waste
    if [[ -z $WASTE_TOP ]]; then
        ROWS+=("the empty waste|${PILE_X[WASTE_PILE]},${PILE_Y[WASTE_PILE]},$CARD_WIDTH,$CARD_HEIGHT|background")
    else
        [[ $WASTE_TOP == "?" ]] && expected=face || expected=$WASTE_TOP
        centre "$WASTE_X" "$WASTE_Y"
        ROWS+=("waste's top card|$CENTRE|$expected")
    fi
    [[ $scope == all ]] || return 0
    for k in 0 1 2 3; do
        f=$((FIRST_FOUNDATION_PILE + k))
        read -ra cards <<<"${FOUNDATION[k]}"
        if ((${#cards[@]} == 0)); then
            centre "${PILE_X[f]}" "${PILE_Y[f]}"
            ROWS+=("foundation $((k + 1))'s empty slot|$CENTRE|$SLOT_STYLE3_CELL")
        else
            centre "${PILE_X[f]}" "${PILE_Y[f]}" ${#cards[@]}
            ROWS+=("foundation $((k + 1))'s top card|$CENTRE|${cards[-1]}")
        fi
    done
    for n in 1 2 3 4 5 6 7; do
        read_column "$n"
        x=$COLUMN_X
        if ((COLUMN_SIZE == 0)); then
            centre "$x" "$COLUMN_Y"
            ROWS+=("column $n's empty slot|$CENTRE|$SLOT_STYLE3_CELL")
            ROWS+=("below column $n|$((x + CARD_MIDDLE_X)),$((COLUMN_Y + CARD_HEIGHT + 2)),1,1|background")
            continue
        fi
        for ((k = 0; k < COLUMN_SIZE - 1; k++)); do
            y=$((COLUMN_Y + COLUMN_FAN * k + 2))
            if ((k < DOWN[n])); then
                ROWS+=("column $n's face-down card $((k + 1))|$((x + 10)),$y,$CENTRE_W,12|back-strip")
            else
                STRIPS+=("column $n's card $((k + 1))|$((x + 10)),$y,$CENTRE_W,14|${COLUMN_UP[k - DOWN[n]]}")
            fi
        done
        if [[ -z $COLUMN_TOP ]]; then
            expected=$BACK_CELL
        elif [[ $COLUMN_TOP == "?" ]]; then
            expected=face
        else
            expected=$COLUMN_TOP
        fi
        centre "$x" "$COLUMN_TOP_Y"
        ROWS+=("column $n's top card|$CENTRE|$expected")
        ROWS+=("below column $n|$((x + CARD_MIDDLE_X)),$((COLUMN_TOP_Y + CARD_HEIGHT + 2)),1,1|background")
    done
}

# Whether FILE shows the recorded table, or the part of it that SCOPE names
# (see expected_rows). A "?" must be a face that the record holds nowhere else;
# sets REVEALED to it.
table_shows() {
    local file=$1 row what region id sums i x y
    expected_rows "${2:-all}"
    check_regions "$file" "${ROWS[@]}" || return 1
    if ((${#STRIPS[@]} > 0)); then
        local regions=()
        for row in "${STRIPS[@]}"; do
            IFS='|' read -r _ region _ <<<"$row"
            regions+=("$region")
        done
        mapfile -t sums < <(region_sums "$file" "${regions[@]}")
        for ((i = 0; i < ${#STRIPS[@]}; i++)); do
            IFS='|' read -r what region id <<<"${STRIPS[i]}"
            [[ ${sums[i]} == "${FACE_STRIP_SUM[id]}" ]] && continue
            IFS=, read -r x y _ _ <<<"$region"
            REASON="$what ($region) does not show the top of $(card_name "$id"): $(first_difference "$file" "$x" "$y" "$CENTRE_W" 14 "$SHEET" $((CARD_WIDTH * id + 10)) 2)"
            return 1
        done
    fi
    REVEALED=
    [[ -n $UNKNOWN ]] || return 0
    REVEALED=${FACES[0]}
    local known=" ${UP[*]} ${WASTE[*]} ${FOUNDATION[*]} "
    if [[ $known == *" $REVEALED "* ]]; then
        REASON="the new face is $(card_name "$REVEALED"), which already lies elsewhere on the table"
        return 1
    fi
}

screen_shows() {
    shoot "$1"
    table_shows "$SHOT" "${2:-all}"
}

# Waits until the screen shows the recorded table (or the part of it that
# SCOPE names), then names its "?".
await_table() {
    local name=$1 what=$2 scope=${3:-all}
    await 5 "$what" screen_shows "$name" "$scope"
    case $UNKNOWN in
    '') ;;
    waste) WASTE[-1]=$REVEALED ;;
    *) UP[UNKNOWN]=$REVEALED ;;
    esac
    UNKNOWN=
}

# Names the screenshot of the table after a move: SHOT_NAME.
next_shot() {
    MOVES=$((MOVES + 1))
    SHOT_NAME=$MOVES-$1
}

# Only the stock and the waste are compared after each click, to keep the
# search through a whole stock short; the whole table is compared when the
# search ends.
deal_from_stock() {
    xdotool mousemove "${STOCK_MIDDLE[@]}" click 1
    STOCK=$((STOCK - 1))
    WASTE+=("?")
    UNKNOWN=waste
    # Spares a look at the screen while the card is still gliding.
    sleep 0.15
    await_table deal "click $((24 - STOCK)) on the stock did not deal a new card face up onto the waste" \
        stock-and-waste
    echo "   the stock deals $(card_name "${WASTE[-1]}")"
}

new_deal() {
    ((SECONDS < BUDGET)) || fail "no deal within ${BUDGET} s offered the move sought"
    # Each deal seeds the shuffle with the time in seconds: N pressed within
    # the second of the last deal would deal the same cards again.
    while (($(date +%s) <= DEAL_SECOND)); do
        sleep 0.05
    done
    xdotool key n
    # The table before N has the whole stock on the waste, so it never passes
    # for a fresh deal.
    await 5 "N did not deal a new game" screen_dealt new-deal
    record_deal
    echo "   new deal, column tops: ${TOPS[*]}"
}

pile_name() {
    if [[ $1 == waste ]]; then
        PILE_NAME="the waste"
    else
        PILE_NAME="column $1"
    fi
}

# Takes the top card of column N or of the waste off the record.
take_top() {
    if [[ $1 == waste ]]; then
        unset 'WASTE[-1]'
    else
        read_column "$1"
        UP[$1]=${COLUMN_UP[*]:0:${#COLUMN_UP[@]}-1}
    fi
}

# After a move from column N: a face-down card that it uncovered is turned up
# by a left press, which also lifts it, and put back by the release.
turn_up_uncovered() {
    local from=$1
    [[ $from != waste ]] || return 0
    read_column "$from"
    [[ -z $COLUMN_TOP ]] && ((COLUMN_SIZE > 0)) || return 0
    step "a left click turns up the face-down card on top of column $from"
    xdotool mousemove $((COLUMN_X + 36)) $((COLUMN_TOP_Y + 60)) click 1
    DOWN[from]=$((DOWN[from] - 1))
    UP[from]="?"
    UNKNOWN=$from
    next_shot turned-up
    await_table "$SHOT_NAME" "the face-down top card of column $from was not turned face up"
    echo "   column $from now shows $(card_name "${UP[from]}")"
}

# Sets ACE_FROM to a column or the waste whose top card is an ace.
find_ace() {
    for ACE_FROM in 1 2 3 4 5 6 7 waste; do
        read_pile_top "$ACE_FROM"
        [[ -n $PILE_TOP ]] && ((PILE_TOP % 13 == 0)) && return 0
    done
    return 1
}

send_ace_home() {
    local from=$1 card
    read_pile_top "$from"
    card=$PILE_TOP
    pile_name "$from"
    step "a right click sends $(card_name "$card") from $PILE_NAME to the first foundation"
    xdotool mousemove $((TOP_X + 36)) $((TOP_Y + 60)) click 3
    take_top "$from"
    FOUNDATION[0]=$card
    next_shot ace-home
    await_table "$SHOT_NAME" "the right click did not move $(card_name "$card") from $PILE_NAME to the first foundation"
    turn_up_uncovered "$from"
}

# Whether CARD may lie on column N as a lone card: a king on an empty column,
# else one rank below the face-up top card and of the other colour (diamonds
# and hearts, the red suits, have odd numbers).
column_takes() {
    local card=$1
    read_column "$2"
    if ((COLUMN_SIZE == 0)); then
        ((card % 13 == 12))
    else
        [[ -n $COLUMN_TOP ]] &&
            ((card % 13 + 1 == COLUMN_TOP % 13 && card / 13 % 2 != COLUMN_TOP / 13 % 2))
    fi
}

# Sets DRAG_FROM and DRAG_TO to a legal move of one card onto a column, from
# another column or the waste. A move that uncovers a face-down card is
# preferred, so that turning it up gets played too; a king that lies alone on
# a column is not moved to an empty one.
find_drag() {
    local from to card size uncovers
    DRAG_FROM=
    for from in 1 2 3 4 5 6 7 waste; do
        read_pile_top "$from"
        card=$PILE_TOP
        [[ -n $card ]] || continue
        size=0 uncovers=
        if [[ $from != waste ]]; then
            size=$COLUMN_SIZE
            ((${#COLUMN_UP[@]} > 1 || DOWN[from] == 0)) || uncovers=1
        fi
        for to in 1 2 3 4 5 6 7; do
            [[ $to != "$from" ]] || continue
            column_takes "$card" "$to" || continue
            [[ $from == waste ]] || ((size > 1 || COLUMN_SIZE > 0)) || continue
            if [[ -z $DRAG_FROM || -n $uncovers ]]; then
                DRAG_FROM=$from
                DRAG_TO=$to
            fi
            [[ -z $uncovers ]] || return 0
        done
    done
    [[ -n $DRAG_FROM ]]
}

dragged_card_at() {
    shoot dragging
    centre "$2" "$3"
    check_regions "$SHOT" "the dragged card|$CENTRE|$1"
}

drag_card() {
    local from=$1 to=$2 sx sy tx ty card i
    read_pile_top "$from"
    card=$PILE_TOP
    sx=$((TOP_X + 36)) sy=$((TOP_Y + 60))
    read_column "$to"
    # Released 20 right of and 30 below the card's place on the column, so that
    # the drop has a glide to finish.
    tx=$((COLUMN_X + 20)) ty=$((COLUMN_TOP_Y + COLUMN_FAN + 30))
    pile_name "$from"
    step "a drag moves $(card_name "$card") from $PILE_NAME onto column $to"
    xdotool mousemove "$sx" "$sy" mousedown 1
    for i in 1 2 3 4 5; do
        xdotool mousemove $((sx + (tx - TOP_X) * i / 5)) $((sy + (ty - TOP_Y) * i / 5))
    done
    await 5 "$(card_name "$card") did not follow the pointer" dragged_card_at "$card" "$tx" "$ty"
    xdotool mouseup 1
    take_top "$from"
    UP[to]="${UP[to]} $card"
    next_shot dragged
    await_table "$SHOT_NAME" "$(card_name "$card") did not land on column $to one fan step below its old top, or $PILE_NAME does not show what lay beneath"
    turn_up_uncovered "$from"
}

# Runs FIND until it finds a move: on the table as it is, after each card dealt
# from the stock, then on new deals; fails with NOT_FOUND after MAX_DEALS.
search() {
    local find=$1 not_found=$2 deal
    for ((deal = 1; ; deal++)); do
        "$find" && break
        while ((STOCK > 0)); do
            deal_from_stock
            "$find" && break 2
        done
        await_table searched "the table after a pass through the stock differs from the record"
        ((deal < MAX_DEALS)) || fail "$not_found in $MAX_DEALS deals"
        new_deal
    done
    await_table "before-${find#find_}" "the table where the move was found differs from the record"
}

start_display
load_sheet
load_face_strips
start_game "$BUILD"
await 10 "the dealt table never appeared" screen_dealt
record_deal
echo "column tops: ${TOPS[*]}"

step "looking for an ace on a column top or the waste"
search find_ace "no ace came to a column top or the waste"
send_ace_home "$ACE_FROM"

step "looking for a card that a column takes"
search find_drag "no column could take a card"
drag_card "$DRAG_FROM" "$DRAG_TO"

escape_ends_cleanly
echo "PASS"
