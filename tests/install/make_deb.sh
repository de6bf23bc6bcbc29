#!/usr/bin/env bash
# Builds the .deb once with CPack for the tests that inspect it.
source "$(dirname "$0")/../arguments.sh"
need_arguments 2 "BUILD_DIR CPACK" "$@"
BUILD=$1
CPACK=$2
OUT=$BUILD/tests/install/deb
rm -rf "$OUT"
mkdir -p "$OUT"

"$CPACK" -G DEB -B "$OUT" --config "$BUILD/CPackConfig.cmake" >"$OUT/cpack.log" 2>&1 || {
    echo "FAIL: cpack failed: $(tail -n5 "$OUT/cpack.log")" >&2
    exit 1
}
debs=("$OUT"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || {
    echo "FAIL: cpack made ${#debs[@]} packages: ${debs[*]}" >&2
    exit 1
}
echo "package: ${debs[0]}"
