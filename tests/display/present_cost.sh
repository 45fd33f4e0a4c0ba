#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU cost of showing the game under a virtual display while a title-menu
# demo plays (a new frame every step): one line per desktop size and mode.
#   tests/display/present_cost.sh GAME_DIR [SIZE...]
# Needs xvfb and xdotool; run by hand.
set -u
GAME_DIR=$(cd "${1:?usage: $0 GAME_DIR [WxH...]}" && pwd)
shift
[ $# -gt 0 ] || set -- 1280x1024 1920x1080
WORK=$(mktemp -d /tmp/vexorb-cost-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export DISPLAY=${VEXORB_DISPLAY:-:75}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for size in "$@"; do
    for mode in "1 1" "0 2"; do
        Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
        xpid=$!
        sleep 1
        rm -rf "$WORK/run"; mkdir -p "$WORK/run"
        cp -r "$GAME_DIR/graphics" "$GAME_DIR/sound" "$GAME_DIR/music" "$GAME_DIR/maps" "$GAME_DIR/demos" "$WORK/run/"
        printf '113 97 111 112 32 13 282\n%s\n' "$mode" >"$WORK/run/vexorb.cfg"
        (cd "$WORK/run" && SDL_AUDIODRIVER=dummy exec "$GAME_DIR/vexorb" 2>/dev/null) &
        gpid=$!
        sleep 2
        xdotool key space   # presents screen to the menu; a demo starts after about 5 s
        sleep 7
        t0=$(ticks $gpid); sleep 10; t1=$(ticks $gpid)
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$gpid/status")
        hz=$(getconf CLK_TCK)
        echo "$size $( [ "${mode% *}" = 1 ] && echo full-screen || echo "window x${mode#* }" ): $(( (t1 - t0) * 100 / (10 * hz) ))% of a core, RSS $((rss / 1024)) MB"
        kill $gpid; sleep 0.5; kill -9 $gpid 2>/dev/null
        kill $xpid; sleep 0.5
    done
done
