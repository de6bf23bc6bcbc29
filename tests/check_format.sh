#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it, with the
# repository's .clang-format. Usage: check_format.sh SOURCE_DIR CLANG_FORMAT
# [FILE...]; without files, every .cpp and .h of the project is checked.
set -euo pipefail
root=$1 clang_format=$2
shift 2
[[ -n $clang_format && $clang_format != *NOTFOUND ]] ||
    { echo "clang-format is not installed (package clang-format)"; exit 1; }
cd "$root"
files=("$@")
if ((${#files[@]} == 0)); then
    mapfile -t files < <(find main.cpp app bench bitmapfont graphics model platform tests tools \
        -name '*.cpp' -o -name '*.h' | sort)
fi
# A file that is not C++ by its name is read as C++ all the same.
"$clang_format" --dry-run --Werror --assume-filename=check.cpp --style=file "${files[@]}"
