#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the include graph of src/ folder to folder: "FROM -> TO COUNT" for
# every pair of different folders, COUNT being the #include lines.
# Usage: include_graph.sh [SRC_DIR]
here=$(cd "$(dirname "$0")" && pwd) || exit 2
cd "${1:-$here/../../src}" || exit 2
find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\/.*".*/\1/p' "$file" |
        sed "s|^|${file%%/*} |"
done | awk '$1 != $2 { n[$1 " -> " $2]++ } END { for (k in n) print k, n[k] }' | sort
