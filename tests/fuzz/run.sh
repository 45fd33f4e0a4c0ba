#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for SECONDS on its corpus, all at once, and fails
# when one finds a crash, a leak or a time-out (its input is kept in
# DIR/artifacts/ to become a fixture test).
#   tests/fuzz/run.sh DIR SECONDS TARGET...
set -uo pipefail
dir=$(cd "${1:?folder of the fuzz targets}" && pwd)
seconds=${2:?seconds per target}
shift 2
mkdir -p "$dir/artifacts" "$dir/logs"
pids=()
for t in "$@"; do
  mkdir -p "$dir/corpus/$t"
  ASAN_OPTIONS=detect_leaks=1 "$dir/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" "$dir/corpus/$t" \
    > "$dir/logs/$t.log" 2>&1 &
  pids+=($!)
done
status=0
i=0
for t in "$@"; do
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/logs/$t.log" | tail -n 1)
  printf 'fuzz: %-20s %-6s %s executions in %s s\n' "$t" "$result" "${runs:-?}" "$seconds"
  if [ "$result" = FAILED ]; then grep -m 5 -E 'ERROR|SUMMARY|Test unit written' "$dir/logs/$t.log"; fi
  i=$((i + 1))
done
exit $status
