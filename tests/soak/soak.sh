#!/usr/bin/env bash
# Soak: the real game runs headless in attract mode (the title menu plays
# its demos by itself) for SECONDS, its resident memory sampled every 10 s
# (every 5 s in runs under ten minutes). It fails when the peak of the last
# sixth of the run is more than the bound above the peak of the first sixth:
# 1 MB for an hour, in proportion for shorter runs. Writes soak.csv and,
# with gnuplot, soak.png into OUT (default build/soak/).
#   tests/soak/soak.sh GAME_DIR SECONDS [OUT]
set -euo pipefail
game=$(cd "${1:?game folder}" && pwd)
seconds=${2:?seconds}
out=${3:-$(dirname "$game")/soak}
interval=10
[ "$seconds" -lt 600 ] && interval=5
bound_kb=$(( 1024 * seconds / 3600 ))

mkdir -p "$out"
run=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$run"' EXIT
for d in graphics sound maps demos; do ln -s "$game/$d" "$run/$d"; done
cd "$run"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game/vexorb" > "$out/game.log" 2>&1 &
pid=$!

echo "seconds,rss_kb" > "$out/soak.csv"
start=$(date +%s)
while :; do
  sleep "$interval"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "soak: the game ended early:" >&2
    cat "$out/game.log" >&2
    exit 1
  fi
  now=$(( $(date +%s) - start ))
  rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
  echo "$now,$rss" >> "$out/soak.csv"
  [ "$now" -ge "$seconds" ] && break
done
kill "$pid"
wait "$pid" 2>/dev/null || true

# Peaks of the first and the last sixth of the samples.
read -r first last samples < <(awk -F, 'NR > 1 { v[++n] = $2 }
  END { w = int(n / 6); if (w < 1) w = 1
        for (i = 1; i <= w; i++) if (v[i] > a) a = v[i]
        for (i = n - w + 1; i <= n; i++) if (v[i] > b) b = v[i]
        print a, b, n }' "$out/soak.csv")
growth=$(( last - first ))
if command -v gnuplot > /dev/null; then
  gnuplot -e "set terminal png size 800,400; set output '$out/soak.png'; set datafile separator ',';
    set xlabel 'seconds'; set ylabel 'RSS (kB)'; set key off; set title 'vexorb attract mode: resident memory';
    plot '$out/soak.csv' using 1:2 skip 1 with linespoints"
fi
echo "soak: $samples samples over $seconds s; RSS peak first sixth $first kB, last sixth $last kB," \
     "growth $growth kB (bound $bound_kb kB)"
if [ "$growth" -gt "$bound_kb" ]; then
  echo "soak: memory grew by more than the bound" >&2
  exit 1
fi
