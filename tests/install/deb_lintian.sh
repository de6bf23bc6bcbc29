#!/usr/bin/env bash
# lintian, Debian's package checker, finds no error and no warning in the .deb.
# Informational, pedantic and experimental tags are shown but pass. Overrides
# are ignored: the package ships none, and one would hide a fault rather than
# fix it.
source "$(dirname "$0")/../arguments.sh"
need_arguments 1 BUILD_DIR "$@"
BUILD=$1
debs=("$BUILD"/tests/install/deb/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || {
    echo "FAIL: expected one package in $BUILD/tests/install/deb, found: ${debs[*]}" >&2
    exit 1
}
command -v lintian >/dev/null || {
    echo "FAIL: lintian is not installed (package lintian)" >&2
    exit 1
}

status=0
lintian --fail-on error,warning --no-override --display-info --pedantic --display-experimental \
    --tag-display-limit 0 "${debs[0]}" || status=$?
if ((status != 0)); then
    echo "FAIL: lintian found errors or warnings in $(basename "${debs[0]}") (status $status)" >&2
    exit 1
fi
echo "PASS"
