#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every test executable of a build once, all its tests in one process,
# JOBS at a time. ctest gives each test a fresh process; this run shows a test
# that passes only there, because another leaves state behind it.
# Usage: one_process.sh BUILD_DIR [JOBS]
build=$(cd "${1:?usage: one_process.sh BUILD_DIR [JOBS]}" && pwd) || exit 2
jobs=${2:-2}
logs=$(mktemp -d) || exit 2
trap 'rm -rf "$logs"' EXIT
ls "$build"/tests/test_* 2>/dev/null | grep -v '\.cmake$' >"$logs/all"
[ -s "$logs/all" ] || { echo "no test executables in $build/tests"; exit 2; }
# The slowest executable first, by the times of the build's last ctest run
# (each executable's cases are listed in its test_NAME[1]_tests.cmake), so
# that no long one is left to run alone at the end.
costs="$build/Testing/Temporary/CTestCostData.txt"
while read -r exe; do
    seconds=0
    if [ -f "$costs" ] && [ -f "$exe[1]_tests.cmake" ]; then
        seconds=$(awk -v costs="$costs" '
            FILENAME == costs { if ($0 == "---") done = 1
                                if (!done && NF >= 3) { c = $NF; sub(/ [^ ]+ [^ ]+$/, ""); cost[$0] = c }
                                next }
            /^add_test\(\[=\[/ { name = substr($0, 13); sub(/\]=\].*/, "", name); sum += cost[name] }
            END { printf "%d", sum }' "$costs" "$exe[1]_tests.cmake")
    fi
    echo "$seconds $exe"
done <"$logs/all" | sort -k1,1 -n -r -s | cut -d' ' -f2- >"$logs/list"
# Each executable runs in build/tests, where ctest runs it too.
xargs -P "$jobs" -I{} sh -c 'cd "$1/tests" && "$2" --gtest_brief=1 >"$3/$(basename "$2").log" 2>&1 || echo "$(basename "$2")" >>"$3/failed"' \
    run "$build" {} "$logs" <"$logs/list"
if [ -s "$logs/failed" ]; then
    for name in $(sort "$logs/failed"); do
        echo "== $name, all its tests in one process:"
        grep -E '^\[  FAILED  \]|Failure|ERROR|Sanitizer' "$logs/$name.log" | head -40
    done
    exit 1
fi
echo "one process per test executable: $(wc -l <"$logs/list") executables passed"
