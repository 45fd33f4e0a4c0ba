#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The display goes away under the running game (the X server ends): the game
# must end within three seconds with one line on stderr, not spin on.
#
#   tests/display/display_lost_check.sh GAME_DIR
#
# Needs xvfb and xdotool (`make display` installs them); `make test` runs it.
set -u
GAME_DIR=$(cd "${1:?usage: $0 GAME_DIR}" && pwd)
WORK=$(mktemp -d /tmp/vexorb-lost-XXXXXX)
DISPLAY_NUM=${VEXORB_DISPLAY:-:74}
trap 'kill "$X_PID" 2>/dev/null; [ -n "${GAME_PID:-}" ] && kill -9 "$GAME_PID" 2>/dev/null; rm -rf "$WORK"' EXIT

Xvfb "$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
X_PID=$!
sleep 1
mkdir -p "$WORK/run"
cp -r "$GAME_DIR/graphics" "$GAME_DIR/sound" "$GAME_DIR/music" "$GAME_DIR/maps" "$GAME_DIR/demos" "$WORK/run/"
printf '113 97 111 112 32 13 282\n0 2\n' >"$WORK/run/vexorb.cfg"
(cd "$WORK/run" && DISPLAY="$DISPLAY_NUM" SDL_AUDIODRIVER=dummy exec "$GAME_DIR/vexorb" 2>"$WORK/game.err") &
GAME_PID=$!
for i in $(seq 50); do
    DISPLAY="$DISPLAY_NUM" xdotool search --onlyvisible --name Vexorb >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1
kill "$X_PID"
wait "$X_PID" 2>/dev/null
ended=0
for i in $(seq 30); do
    kill -0 "$GAME_PID" 2>/dev/null || { ended=1; break; }
    sleep 0.1
done
lines=$(grep -c . "$WORK/game.err")
if [ "$ended" = 1 ] && [ "$lines" = 1 ] && grep -q "lost the display" "$WORK/game.err"; then
    echo "display lost: the game ended with: $(cat "$WORK/game.err")"
    exit 0
fi
[ "$ended" = 1 ] || echo "display lost: the game still runs 3 s later (cpu $(awk '{print $14 + $15}' /proc/$GAME_PID/stat) ticks)"
echo "display lost: stderr was:"; cat "$WORK/game.err"
exit 1
