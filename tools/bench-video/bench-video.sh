#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What exporting a flight costs: a minute of the longest shipped proof as
# WebP and GIF at scales 1 and 2, on one core (taskset), the wall time, how
# many times faster than the flight itself, and the file's size.
#
#   tools/bench-video/bench-video.sh [BUILD_DIR]
set -u
build=$(cd "${1:-build}" && pwd) || exit 1
tool=$build/tools/vexorb-replay
[ -x "$tool" ] || { echo "bench-video: $tool is missing (make build)" >&2; exit 1; }
longest=$(ls -S "$build"/game/proofs/*.rpl | head -1)
records=$(( ($(stat -c %s "$longest") - 260) / 7 ))
seconds=60
[ $(( records * 18 / 1000 )) -lt $seconds ] && seconds=$(( records * 18 / 1000 ))
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pin=""
command -v taskset >/dev/null && pin="taskset -c 0"
echo "flight: $(basename "$longest"), $records steps; the first $seconds s exported"
printf '%-6s %-5s %9s %9s %11s\n' format scale "wall s" "x flight" "bytes"
for format in webp gif; do
  for scale in 1 2; do
    file=$out/film.$format
    start=$(date +%s.%N)
    $pin "$tool" video "$longest" "$file" --to $seconds --scale $scale >/dev/null || exit 1
    end=$(date +%s.%N)
    awk -v f=$format -v s=$scale -v a="$start" -v b="$end" -v len=$seconds -v size="$(stat -c %s "$file")" \
      'BEGIN { printf "%-6s %-5s %9.2f %9.1f %11d\n", f, s, b - a, len / (b - a), size }'
  done
done
