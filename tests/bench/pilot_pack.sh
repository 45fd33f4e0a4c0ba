#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The pilot's search over every shipped pack, along the route files where
# they are: wall, user and system time and the system's share of the CPU,
# with the checkpoints as copies of the Game and (with --fork as the first
# argument, or --both) as child processes.
#   tests/bench/pilot_pack.sh [--fork|--both] [BUILD]
set -eu
modes=copy
case "${1:-}" in
  --fork) modes=fork; shift ;;
  --both) modes="fork copy"; shift ;;
esac
build=${1:-build}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
packs="training.lp vexorb.lp levels.lp"
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
for mode in $modes; do
  flag=""
  [ "$mode" = fork ] && flag=--fork
  start=$(date +%s.%N)
  for pack in $packs; do
    /usr/bin/time -f "%U %S" -o "$log/$mode.$pack.time" \
      "$build/tools/vexorb-pilot" pack "$pack" --routes "$source_dir/data/proofs" --game "$build/game" $flag \
      > "$log/$mode.$pack.out" || true
  done
  end=$(date +%s.%N)
  cat "$log"/$mode.*.time | awk -v mode="$mode" -v wall="$(echo "$end - $start" | bc)" -v packs="$packs" '
    { user += $1; sys += $2 }
    END { printf "%s checkpoints: %s: wall %.1f s, user %.1f s, system %.1f s, system share %.0f%% of the CPU\n",
          mode, packs, wall, user, sys, 100 * sys / (user + sys) }'
  grep -h "flights won" "$log"/$mode.*.out | sed "s/^/  $mode: /"
done
