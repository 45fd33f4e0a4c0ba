#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak: the real game runs in attract mode (the title menu plays its demos
# by itself) on a virtual display for SECONDS: one press of Space takes it
# past the presents screen, which waits for fire. Its resident memory is
# sampled every 10 s
# (every 5 s in runs under ten minutes). After four minutes of warming up
# (one round of the four title demos: each loads its level once, and the
# allocator's high-water mark rises with the biggest), it fails when the
# peak of the last sixth of the run is more than the bound above the peak of
# the first sixth: 1 MB for an hour, in proportion for shorter runs but never
# under 512 kB. Writes soak.csv and,
# with gnuplot, soak.png into OUT (default build/soak/).
#   tests/soak/soak.sh GAME_DIR SECONDS [OUT]
set -euo pipefail
game=$(cd "${1:?game folder}" && pwd)
seconds=${2:?seconds}
out=${3:-$(dirname "$game")/soak}
interval=10
[ "$seconds" -lt 600 ] && interval=5
# The allocator keeps its high-water mark: a demo that needs a little more
# than any before it raises the resident size by one step of 100-500 kB that
# stays (seen in hour-long runs, flat afterwards). So a short run is allowed
# at least 512 kB; an hour gets the full 1 MB.
warm=240
if [ "$seconds" -le "$((warm + 60))" ]; then
  echo "soak: SECONDS must be over $((warm + 60)): the first $warm s are the warm-up" >&2
  exit 2
fi
bound_kb=$(( 1024 * seconds / 3600 ))
[ "$bound_kb" -lt 512 ] && bound_kb=512

mkdir -p "$out"
run=$(mktemp -d)
pid=
xvfb=
trap 'kill $pid $xvfb 2>/dev/null || true; rm -rf "$run"' EXIT
for d in graphics sound music maps demos; do ln -s "$game/$d" "$run/$d"; done
cd "$run"
display=:$(( 90 + $$ % 100 ))
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
printf '113 97 111 112 32 13 282\n0 1\n' > vexorb.cfg  # a 1x window, the default keys
SDL_AUDIODRIVER=dummy "$game/vexorb" > "$out/game.log" 2>&1 &
pid=$!
sleep 2
window=$(xdotool search --sync --name 'Vexorb' | head -n 1)
# Held for a few steps, as a player's finger would be (the screens read the
# keys every 18 ms step).
xdotool windowfocus --sync "$window" 2> /dev/null || true
xdotool keydown space; sleep 0.15; xdotool keyup space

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
# A demo is playing (or the title is fading back between two): the
# picture moves. The presents screen and a menu that never started a demo
# would stand still.
for i in 1 2 3 4 5; do import -window root "$run/look$i.png"; sleep 0.5; done
cp "$run/look5.png" "$out/last-frame.png"
moving=0
for i in 2 3 4 5; do
  cmp -s "$run/look1.png" "$run/look$i.png" || moving=1
done
kill "$pid"
wait "$pid" 2>/dev/null || true
if [ "$moving" = 0 ]; then
  echo "soak: the picture stood still at the end: no demo was playing" >&2
  exit 1
fi

# Peaks of the first and the last sixth of the samples after the warm-up.
read -r first last samples < <(awk -F, -v warm="$warm" 'NR > 1 && $1 > warm { v[++n] = $2 }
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
echo "soak: $samples samples after $warm s of warm-up, over $seconds s; RSS peak first sixth $first kB, last sixth $last kB," \
     "growth $growth kB (bound $bound_kb kB)"
if [ "$growth" -gt "$bound_kb" ]; then
  echo "soak: memory grew by more than the bound" >&2
  exit 1
fi
