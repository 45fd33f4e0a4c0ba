#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Golden replays across builds: every shipped demo and level proof is played
# by two builds of the game (say gcc -O2 and clang -O0 with the sanitizers);
# each must end with the recorded result on the recorded frame, and both must
# print the same fingerprint of the play state after every step. Then the
# first build plays each against its committed fingerprints (NAME.fingerprints
# beside it, from data/), so a change of play both compilers share is caught
# at the step where it starts.
#   tests/golden/compare.sh BUILD_A BUILD_B
set -euo pipefail
a=${1:?first build folder}
b=${2:?second build folder}
game="$a/game"
shopt -s nullglob
replays=("$game"/demos/*.rpl "$game"/proofs/*.rpl)
if [ ${#replays[@]} -eq 0 ]; then
  echo "golden: no replays in $game/demos or $game/proofs" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
"$a/tools/vexorb-golden" --game "$game" "${replays[@]}" > "$out/a.txt" || status=$?
"$b/tools/vexorb-golden" --game "$game" "${replays[@]}" > "$out/b.txt" || status=$?
if ! cmp -s "$out/a.txt" "$out/b.txt"; then
  echo "golden: $a and $b play differently; first difference:" >&2
  diff "$out/a.txt" "$out/b.txt" | head -n 6 >&2
  # Name the replay the first difference belongs to.
  line=$(cmp "$out/a.txt" "$out/b.txt" | sed -n 's/.* line \([0-9]*\).*/\1/p')
  [ -n "$line" ] && head -n "$line" "$out/a.txt" | grep '^replay ' | tail -n 1 >&2
  exit 1
fi
if [ $status -ne 0 ]; then
  echo "golden: a replay did not end as recorded (see above)" >&2
  exit 1
fi
"$(dirname "$0")/fingerprints.sh" "$a" > /dev/null
steps=$(grep -c -v -e '^replay ' -e '^end ' "$out/a.txt")
echo "golden: ${#replays[@]} replays, $steps steps, the same state after every step in $a and $b and as their fingerprints say"
