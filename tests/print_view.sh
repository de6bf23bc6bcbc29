#!/usr/bin/env bash
# What print_view tells the scripts about a screen: where table points are
# drawn, the pixels a rectangle of the table covers with its picture's size,
# and a length's picture size, many in one call; and a call it cannot answer
# refused with nothing on standard output. The expected figures are worked
# out by hand from the view's rule (s = min(W / 800, H / 600), the table
# centred, point t drawn from left + ceil(t * s), a picture rounded to the
# nearest pixel), so that the tool is checked against the rule, not against
# itself. Usage: print_view.sh PRINT_VIEW
source "$(dirname "$0")/arguments.sh"
need_arguments 1 PRINT_VIEW "$@"
PRINT_VIEW=$1

# Each case: the arguments | the exit status | standard output, its lines
# joined by ";" (empty for a refused call).
CASES=(
    # At 800x600 the view is the identity, past the table's edges too.
    "800 600 --points 0 0 123 -45 800 600|0|0 0;123 -45;800 600"
    "800 600 --rects 10 20 73 97|0|10 20 73 97 73 97"
    "800 600 --sizes 10 73|0|10;73"
    # 1920x1080: s = 1.8, the table 1440 wide from pixel 240.
    "1920 1080|0|VIEW_NUM=1080 VIEW_DEN=600 TABLE_LEFT=240 TABLE_TOP=0 CARD_W=131 CARD_H=175"
    "1920 1080 --points 0 0 1 1 5 7 -1 -1 800 600|0|240 0;242 2;249 13;239 -1;1680 1080"
    # A card at (100,50): from pixel (420,90) to (552,265); its picture 131x175.
    # A point at x 4 is drawn from 247.2, rounded up to 248, and x 5 from
    # exactly 249: one pixel wide, though its picture would be two.
    "1920 1080 --rects 100 50 73 97 20 120 1 1 4 0 1 1|0|420 90 132 175 131 175;276 216 2 2 2 2;248 0 1 2 2 2"
    "1920 1080 --sizes 10 2 12 73 97 0|0|18;4;22;131;175;0"
    # 1366x768: s = 1.28, the table 1024 wide from pixel 171.
    "1366 768 --points 10 10|0|184 13"
    "1366 768 --sizes 10 73 97|0|13;93;124"
    # 1280x1024: s = 1.6 by the width, bars of 32 above and below.
    "1280 1024 --points 0 0 3 3|0|0 32;5 37"
    "1280 1024 --rects 0 0 73 97|0|0 32 117 156 117 155"
    # Refused: a point without its y, a rectangle without its height, no
    # items, a number with something after it, no screen.
    "1920 1080 --points 1 2 3|2|"
    "1920 1080 --rects 1 2 3|2|"
    "1920 1080 --sizes|2|"
    "1920 1080 --points 1 2x|2|"
    "0 600 --points 1 2|2|"
    # 10000 points from the edge lie at pixel 36480 at 3840x2160, beyond what
    # SDL's 16-bit rectangle holds.
    "3840 2160 --rects 10000 0 1 1|1|"
)

failures=0
for row in "${CASES[@]}"; do
    IFS='|' read -r arguments status expected <<<"$row"
    read -ra words <<<"$arguments"
    got=0
    output=$("$PRINT_VIEW" "${words[@]}" 2>/dev/null) || got=$?
    output=${output//$'\n'/;}
    if [[ $got != "$status" || $output != "$expected" ]]; then
        echo "FAIL: print_view $arguments: status $got, \"$output\"; expected $status, \"$expected\""
        failures=$((failures + 1))
    fi
done

# Standard output closed: one line on standard error and status 1, not an
# answer lost without a word.
got=0
error=$("$PRINT_VIEW" 1920 1080 --points 1 1 2>&1 >&-) || got=$?
if [[ $got != 1 || $error != print_view:* ]]; then
    echo "FAIL: with standard output closed: status $got, \"$error\"; expected 1 and a print_view: line"
    failures=$((failures + 1))
fi

((failures == 0)) || exit 1
echo "PASS: ${#CASES[@]} cases and a closed standard output"
