#!/usr/bin/env bash
# When SDL's video cannot start, or no display can be reached, the game prints
# one line with the reason and exits with status 1, without waiting for
# anything. Left to itself SDL would fall back to drawing into memory, and the
# game would run for ever with no window.
source "$(dirname "$0")/harness.sh"

# A display number that no server here answers on.
free_display() {
    local n=900
    while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do
        n=$((n + 1))
    done
    echo ":$n"
}

# Each row: what is wrong | the environment that makes it so.
cases=(
    "a video driver that does not exist|SDL_VIDEODRIVER=nonexistent"
    "an X display with no server|SDL_VIDEODRIVER=x11 DISPLAY=$(free_display)"
    "no display and no driver chosen|-u DISPLAY -u WAYLAND_DISPLAY"
    "an unreachable display and no driver chosen|-u WAYLAND_DISPLAY DISPLAY=$(free_display)"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what environment <<<"$row"
    step "$what ($environment)"
    status=0
    # shellcheck disable=SC2086 # the row's environment is several words
    (cd "$BUILD" && exec env $environment timeout 10 "$SOLVANE") >"$WORK/stdout" 2>"$WORK/stderr" ||
        status=$?
    [[ $status -ne 124 ]] || fail "$what: the game was still running after 10 s"
    [[ $status -eq 1 ]] || fail "$what: exit status $status, expected 1; $(game_output)"
    mapfile -t lines <"$WORK/stdout"
    [[ ${#lines[@]} -eq 1 ]] || fail "$what: expected one line on stdout, got ${#lines[@]}: ${lines[*]}"
    [[ ${lines[0]} =~ ^"Unable to initialize SDL: ". ]] ||
        fail "$what: stdout is \"${lines[0]}\", expected \"Unable to initialize SDL: \" and SDL's reason"
    echo "${lines[0]}"
done
echo "PASS"
