#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Golden replays across builds: every shipped demo and level proof is played
# by two builds of the game (say gcc -O2 and clang -O0 with the sanitizers);
# each must end with the recorded result on the recorded frame, and both must
# print the same fingerprint of the play state after every step. The replays
# are shared out over JOBS processes a build (default: the processor count);
# the outputs are joined in replay order before they are compared. Then the
# first build plays each against its committed fingerprints (NAME.fingerprints
# beside it, from data/), so a change of play both compilers share is caught
# at the step where it starts.
#   tests/golden/compare.sh BUILD_A BUILD_B [JOBS]
set -euo pipefail
a=${1:?first build folder}
b=${2:?second build folder}
jobs=${3:-$(nproc 2>/dev/null || echo 2)}
game="$a/game"
shopt -s nullglob
replays=("$game"/demos/*.rpl "$game"/proofs/*.rpl)
if [ ${#replays[@]} -eq 0 ]; then
  echo "golden: no replays in $game/demos or $game/proofs" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One process a replay and build, JOBS at a time; replay i of build NAME
# writes $out/NAME.i.txt and, when it does not end as recorded, NAME.i.fail.
play_one() {  # BUILD NAME I
  "$1/tools/vexorb-golden" --game "$game" "${replays[$3]}" > "$out/$2.$3.txt" || touch "$out/$2.$3.fail"
}
export -f play_one
export game out
# The slower build first, so its replays are not left to the end.
for name in b a; do
  build=$a
  [ $name = b ] && build=$b
  for ((i = 0; i < ${#replays[@]}; i++)); do printf '%s %s %d\n' "$build" $name $i; done
done | REPLAYS="$(printf '%s\n' "${replays[@]}")" xargs -P "$jobs" -L 1 bash -c \
  'mapfile -t replays <<< "$REPLAYS"; play_one "$@"' _
status=0
for name in a b; do
  for ((i = 0; i < ${#replays[@]}; i++)); do cat "$out/$name.$i.txt"; done > "$out/$name.txt"
done
compgen -G "$out/*.fail" > /dev/null && status=1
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
