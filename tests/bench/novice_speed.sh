#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# How fast the novice pilot flies: 20 seeds of every level of the training
# pack with ship 0, each level timed (the aim: under 10 s a level).
#   tests/bench/novice_speed.sh [BUILD_DIR] [SOURCE_DIR]
build=$(cd "${1:-build}" && pwd) || exit 1
source=$(cd "${2:-.}" && pwd) || exit 1
pilot="$build/tools/vexorb-pilot"
[ -x "$pilot" ] || { echo "novice_speed: $pilot is missing (build it first)" >&2; exit 1; }
for level in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$pilot" novice training.lp $level --ship 0 --seeds 20 --routes "$source/data/proofs" --game "$build/game" \
    >/dev/null || exit 1
  end=$(date +%s%N)
  echo "training.lp level $level, ship 0, 20 seeds: $(( (end - start) / 1000000 )) ms"
done
