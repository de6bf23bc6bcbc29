#!/usr/bin/env bash
# Short of address space on a very large screen, SDL's software renderer
# cannot be made. SDL would then try OpenGL, whose failure on X11 went through
# Xlib's default error handler: a page of GLX errors and the process gone.
# The game keeps SDL on the software path: under each limit it either plays
# (the 800x600 table scaled to the screen, when the cards or the screen's own
# mode do not fit) or ends with its one line and status 1, and never prints
# another program's errors. The game makes its own rendering choice here, as
# it does for players.
source "$(dirname "$0")/harness.sh"
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

# Limits in KiB, per screen: from where SDL fails the video mode to where the
# scaled table plays.
declare -A LIMITS=([3840x2160]="40000 52000 60000 72000 96000" [7680x4320]="100000 200000")

for size in 3840x2160 7680x4320; do
    start_display "$size"
    for limit in ${LIMITS[$size]}; do
        step "$size under ulimit -v $limit"
        status=0
        (cd "$BUILD" && ulimit -v "$limit" && exec timeout 5 "$SOLVANE") >"$WORK/stdout" 2>"$WORK/stderr" ||
            status=$?
        output=$(cat "$WORK/stdout" "$WORK/stderr")
        if grep -qE 'X Error|libGL|GLX' <<<"$output"; then
            fail "another program's errors reached the player: $output"
        fi
        case $status in
        124) ;; # still playing when the time was up
        1)
            grep -q '^Unable to set 0x0 video: ' "$WORK/stdout" ||
                fail "status 1 without the game's line: $output"
            ;;
        *) fail "status $status: $output" ;;
        esac
        echo "status $status: $(tr '\n' '|' <<<"$output")"
    done
    stop_process "$XVFB_PID" TERM
    XVFB_PID=
done
echo "PASS"
