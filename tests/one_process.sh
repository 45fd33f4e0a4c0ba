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
ls "$build"/tests/test_* 2>/dev/null | grep -v '\.cmake$' >"$logs/list"
[ -s "$logs/list" ] || { echo "no test executables in $build/tests"; exit 2; }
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
