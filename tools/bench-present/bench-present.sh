#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Vexorb 2 and a peer cave flyer (Debian's luola) side by side under a
# virtual display: CPU of one core, frames shown per second, CPU per frame,
# RSS and the first non-black frame after launch, with their ratios.
#
#   tools/bench-present/bench-present.sh [--luola] [GAME_DIR]
#
# --luola installs luola from Debian if missing (apt-get) and measures it
# too, in its menu and in a two-player round. Every sample is a fresh
# launch; the samples of all cases are interleaved round by round. SETTLE,
# SAMPLE (seconds), ROUNDS, FIRST_RUNS, SCALES ("1 2 3 4": the window scales
# of the menu and play cases) and FULL (1: play in full screen too) may be
# set in the environment; CASES replaces the list of cases (as "vexorb-play@2
# luola-play@1"); SHOTS=folder keeps a picture of every sample. The first
# frame is measured FIRST_RUNS times (7) for a windowed start and for a
# full-screen start, without a window manager and then under openbox when it
# is installed (FIRST_WM="none openbox"); ROUNDS=0 measures only that.
# A sample of the menu's demo or of play that shows under 40 frames a second
# (luola's play: 20) did not reach its screen: it is marked "?" and the case
# should be rerun.
set -u
here=$(cd "$(dirname "$0")" && pwd)
with_luola=0
[ "${1:-}" = "--luola" ] && { with_luola=1; shift; }
game_dir=$(cd "${1:-build/game}" && pwd) || exit 1
SETTLE=${SETTLE:-5} SAMPLE=${SAMPLE:-15} ROUNDS=${ROUNDS:-3} FIRST_RUNS=${FIRST_RUNS:-7}
FIRST_WM=${FIRST_WM:-"none openbox"}
SCALES=${SCALES:-"1 2 3 4"} FULL=${FULL:-1}

need() { command -v "$1" >/dev/null || { echo "bench-present: $1 is missing (apt-get install $2)" >&2; exit 1; }; }
need Xvfb xvfb; need xdotool xdotool; need gcc gcc
if [ $with_luola = 1 ] && ! [ -x /usr/games/luola ]; then
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y luola >/dev/null || exit 1
fi

work=$(mktemp -d) || exit 1
trap 'kill $xvfb 2>/dev/null; [ -n "${pid:-}" ] && kill $pid 2>/dev/null; [ -n "${wm:-}" ] && kill $wm 2>/dev/null; rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC -o "$work/frame_counter.so" "$here/frame_counter.c" -ldl || exit 1
display=:$((60 + RANDOM % 200))
Xvfb $display -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# Both games on sdl12-compat's software presentation path.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=software
tick=$(getconf CLK_TCK)

# A folder for the game at a window scale (full: 1 starts in full screen),
# its data linked in.
vexorb_folder() {
  local d="$work/vexorb$1-$2"
  [ -d "$d" ] && return
  mkdir -p "$d/replays" "$d/high"
  for sub in graphics sound music demos maps proofs; do [ -e "$game_dir/$sub" ] && ln -s "$game_dir/$sub" "$d/$sub"; done
  cp "$game_dir/vexorb" "$d/"
  printf '113 97 111 112 32 13 282\n%s %s\n' "$2" "$1" > "$d/vexorb.cfg"
}

# launch CASE: starts the case's program, sets pid and launched (ns).
launch() {
  local scale=${1##*@} full=0
  case $1 in *full*) full=1 ;; esac
  head -c 16 /dev/zero > "$work/counts"
  launched=$(date +%s%N)
  case $1 in
    vexorb*) vexorb_folder "$scale" $full
             (cd "$work/vexorb$scale-$full" && FRAME_COUNTER_FILE="$work/counts" LD_PRELOAD="$work/frame_counter.so" \
               exec ./vexorb >/dev/null 2>&1) & pid=$! ;;
    luola*)  (cd "$work" && HOME="$work" FRAME_COUNTER_FILE="$work/counts" LD_PRELOAD="$work/frame_counter.so" \
               exec /usr/games/luola >/dev/null 2>&1) & pid=$! ;;
  esac
}

# Waits (at most 10 s) for the program's window and puts the pointer in it:
# without a window manager the keyboard goes where the pointer is.
window_ready() {
  local i win
  for i in $(seq 100); do
    win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -z "$win" ] && { echo "bench-present: no window named $1" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) >/dev/null 2>&1
}

# keys PAUSE KEY...: each key held for a few steps (the games read the key
# state once a step, so a quick tap can fall between two), PAUSE seconds
# before each, so that fades are over when it comes.
keys() {
  local pause=$1 k; shift
  for k in "$@"; do
    sleep "$pause"
    xdotool keydown "$k" >/dev/null 2>&1; sleep 0.15; xdotool keyup "$k" >/dev/null 2>&1
  done
}

# What each case does after launch, before it settles.
drive() {
  case ${1%@*} in
    vexorb-*) window_ready Vexorb || return ;;
    luola-*)  window_ready Luola || return ;;
  esac
  case ${1%@*} in
    vexorb-presents) ;;                           # the logo screen at rest
    vexorb-menu)     keys 1.5 space; sleep 5 ;;    # the menu; its demo starts after 256 steps at rest
    # Presents, menu, ship, level intro; then thrust held: the ship rises
    # against the top of the map and stays there, flame and gauges moving,
    # so that every step shows a new picture, as in flight.
    vexorb-play*)    keys 1.5 space space space space; sleep 1.5; xdotool keydown q; held=q ;;
    luola-menu)      ;;
    # Start, players 1 and 2 in, down to "Go!", the first level, the weapons.
    luola-play)      keys 1 Return Return Down Return; keys 0.4 Down Down Down Down Down
                     keys 1.5 Return Return Return ;;
  esac
}

counts() { od -An -t u8 -N 16 "$work/counts" | awk '{print $1, $2}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

sample() {
  launch "$1"; drive "$1"; sleep "$SETTLE"
  local t0 f0 f1 t1 rss
  t0=$(cpu_ticks $pid); read -r f0 _ < <(counts)
  [ -n "${SHOTS:-}" ] && import -window root -resize 50% "$SHOTS/$1-$r.png" 2>/dev/null
  sleep "$SAMPLE"
  t1=$(cpu_ticks $pid); read -r f1 _ < <(counts)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  kill $pid 2>/dev/null; wait $pid 2>/dev/null; pid=
  [ -n "${held:-}" ] && xdotool keyup $held >/dev/null 2>&1; held=
  echo "$1 $((t1 - t0)) $((f1 - f0)) ${rss:-0}" >> "$work/samples"
}

first_frame() {
  launch "$1"
  local lit=0 i
  for i in $(seq 60); do read -r _ lit < <(counts); [ "$lit" != 0 ] && break; sleep 0.05; done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null; pid=
  [ "$lit" != 0 ] && echo "$1 $(( (lit - launched) / 1000000 ))" >> "$work/first"
}

cases="vexorb-presents@2"
for s in $SCALES; do cases="$cases vexorb-menu@$s vexorb-play@$s"; done
[ "$FULL" = 1 ] && cases="$cases vexorb-playfull@2"
[ $with_luola = 1 ] && cases="$cases luola-menu@1 luola-play@1"
cases=${CASES:-$cases}
: > "$work/samples"; : > "$work/first"; : > "$work/loads"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for r in $(seq "$ROUNDS"); do
  for c in $cases; do
    cut -d' ' -f1 /proc/loadavg >> "$work/loads"
    echo "round $r: $c (load $(tail -n 1 "$work/loads"))" >&2; sample "$c"
  done
done
# The first frame: a 2x window and full screen, each launch fresh.
for w in $FIRST_WM; do
  if [ "$w" = openbox ]; then
    command -v openbox >/dev/null || { echo "bench-present: openbox is missing, first frames without it only" >&2; break; }
    openbox >/dev/null 2>&1 & wm=$!
    sleep 1
    tag=-openbox
  else
    tag=
  fi
  for i in $(seq "$FIRST_RUNS"); do
    first_frame vexorb-first$tag@2
    first_frame vexorb-firstfull$tag@2
    [ $with_luola = 1 ] && [ -z "$tag" ] && first_frame luola-first@1
  done
  [ -n "${wm:-}" ] && { kill $wm 2>/dev/null; wait $wm 2>/dev/null; wm=; sleep 0.5; }
done

echo "load average before: $load_before; at the samples $(sort -n "$work/loads" | sed -n '1p;$p' | paste -sd-) ($(nproc) cores)"
awk -v tick="$tick" -v secs="$SAMPLE" '
  FILENAME ~ /samples$/ {
    n[$1]++; cpu = $2 / tick / secs * 100; fps = $3 / secs
    lost = ($1 ~ /^vexorb-(menu|play)/ && fps < 40) || ($1 ~ /^luola-play/ && fps < 20) ? "?" : ""
    c[$1] = c[$1] sprintf(" %.1f%s", cpu, lost); f[$1] = f[$1] sprintf(" %.0f", fps)
    sc[$1] += cpu; sf[$1] += fps; st[$1] += $2 / tick; sn[$1] += $3; rss[$1] = rss[$1] > $4 ? rss[$1] : $4
    if (!($1 in seen)) { order[++k] = $1; seen[$1] = 1 }
    next
  }
  { m[$1] = m[$1] " " $2; cnt[$1]++; v[$1, cnt[$1]] = $2 }
  END {
    printf "%-20s %18s %10s %12s %8s\n", "case", "CPU % (samples)", "frames/s", "CPU/frame ms", "RSS MB"
    for (i = 1; i <= k; i++) { x = order[i]
      per = sn[x] ? st[x] * 1000 / sn[x] : 0; pf[x] = per; pc[x] = sc[x] / n[x]
      printf "%-20s %6.1f (%s) %8.1f %12.3f %8.1f\n", x, sc[x] / n[x], c[x], sf[x] / n[x], per, rss[x] / 1024 }
    for (x in cnt) {
      for (a = 1; a <= cnt[x]; a++) arr[a] = v[x, a] + 0
      for (a = 2; a <= cnt[x]; a++) for (b = a; b > 1 && arr[b - 1] > arr[b]; b--) { t = arr[b]; arr[b] = arr[b - 1]; arr[b - 1] = t }
      med[x] = arr[int((cnt[x] + 1) / 2)]
      printf "first non-black frame %-14s median %d ms of%s\n", x, med[x], m[x] }
    if (("luola-play@1" in pf) && ("vexorb-play@2" in pf) && pf["luola-play@1"] > 0) {
      printf "ratio play (vexorb 2x / luola): CPU %.2f, CPU per frame %.2f\n", pc["vexorb-play@2"] / pc["luola-play@1"], pf["vexorb-play@2"] / pf["luola-play@1"] }
    if (("luola-menu@1" in pf) && ("vexorb-menu@2" in pf) && pf["luola-menu@1"] > 0) {
      printf "ratio menu (vexorb 2x / luola): CPU %.2f, CPU per frame %.2f\n", pc["vexorb-menu@2"] / pc["luola-menu@1"], pf["vexorb-menu@2"] / pf["luola-menu@1"] }
    if (("luola-first@1" in med) && ("vexorb-first@2" in med) && med["luola-first@1"] > 0)
      printf "ratio first frame: %.2f\n", med["vexorb-first@2"] / med["luola-first@1"]
  }' "$work/samples" "$work/first"
