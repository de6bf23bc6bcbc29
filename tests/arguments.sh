# shellcheck shell=bash
# Sourced first by the test scripts: strict mode, and a usage line for a
# script called without the arguments it needs.
set -euo pipefail

# need_arguments COUNT "NAMES" "$@": stops with status 2 and a usage line
# naming NAMES unless at least COUNT arguments follow.
need_arguments() {
    local count=$1 names=$2
    shift 2
    (($# >= count)) || {
        echo "usage: $0 $names" >&2
        exit 2
    }
}
