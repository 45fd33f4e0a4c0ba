#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each one, on an #include that runs from a lower layer to a
# higher one. Usage: check_layers.sh [SRC_DIR [LAYERS_FILE]]; by default the
# game's src/ and tests/layers/layers.txt next to this script.
here=$(cd "$(dirname "$0")" && pwd) || exit 2
src=$(cd "${1:-$here/../../src}" && pwd) || exit 2
layers=${2:-$here/layers.txt}
[ -r "$layers" ] || { echo "cannot read $layers"; exit 2; }
cd "$src" || exit 2
find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | sed "s|^|$file |"
done | awk -v layers="$layers" '
    BEGIN {
        rank = 0
        while ((getline line < layers) > 0) {
            sub(/#.*/, "", line)
            n = split(line, names, /[[:space:]]+/)
            entry = 0
            for (i = 1; i <= n; i++) if (names[i] != "") { level[names[i]] = rank; entry = 1 }
            rank += entry
        }
        if (rank == 0) { print "no layers in " layers; bad = 1; exit }
    }
    # The layer of a file is its folder, the first part of its path.
    function layer_of(path,    slash, folder) {
        slash = index(path, "/")
        if (slash == 0) return ""
        folder = substr(path, 1, slash - 1)
        return (folder in level) ? folder : ""
    }
    {
        from = layer_of($1); to = layer_of($2)
        if (from == "") { print $1 ": in no layer"; bad = 1; next }
        if (to == "") { print $1 ": includes " $2 ", in no layer"; bad = 1; next }
        if (level[to] > level[from]) {
            print $1 " (" from ") includes " $2 " (" to "), a higher layer"
            bad = 1
        }
    }
    END { exit bad }'
