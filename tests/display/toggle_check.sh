#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Full screen and window under a virtual display, as a player sees them:
# for each starting mode, with no window manager and with openbox, the game
# starts, shows a non-black picture, and is toggled with Alt+Return N times;
# after every toggle there must be one visible game window with a non-black
# picture. The full-screen picture, shrunk back by its factor, must equal
# the window's picture pixel for pixel (no filtering, no crop).
#
#   tests/display/toggle_check.sh GAME_DIR [WIDTHxHEIGHT] [TOGGLES]
#
# Needs xvfb, xdotool, imagemagick and openbox (`make display` installs them);
# `make test` runs it with 6 toggles. Prints one line per case and ends with
# status 1 when any case failed.
set -u
GAME_DIR=$(cd "${1:?usage: $0 GAME_DIR [WxH] [TOGGLES]}" && pwd)
SIZE=${2:-1280x1024}
TOGGLES=${3:-20}
WIN_SCALE=${VEXORB_SCALE:-3}
DESK_W=${SIZE%x*}
DESK_H=${SIZE#*x}
FX=$((DESK_W / 320)); FY=$((DESK_H / 240))
FACTOR=$((FX < FY ? FX : FY))
OFF_X=$(((DESK_W - 320 * FACTOR) / 2)); OFF_Y=$(((DESK_H - 240 * FACTOR) / 2))
WORK=$(mktemp -d /tmp/vexorb-display-XXXXXX)
DISPLAY_NUM=${VEXORB_DISPLAY:-:73}
failed=0

cleanup() {
    if [ -n "${GAME_PID:-}" ]; then
        kill "$GAME_PID" 2>/dev/null
        sleep 0.5
        kill -9 "$GAME_PID" 2>/dev/null
    fi
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    [ -n "${X_PID:-}" ] && kill "$X_PID" 2>/dev/null
    GAME_PID= WM_PID= X_PID=
}
trap 'cleanup; rm -rf "$WORK"' EXIT

# The visible game window's id, empty when there is none.
game_window() { xdotool search --onlyvisible --name 'Vexorb' 2>/dev/null | head -n 1; }

# Non-black pixels of the whole screen.
lit_pixels() {
    import -window root "$WORK/root.png" 2>/dev/null || { echo 0; return; }
    convert "$WORK/root.png" -colorspace gray -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:
}

press() {
    win=$(game_window)
    if [ -n "$win" ]; then
        eval "$(xdotool getwindowgeometry --shell "$win")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    fi
    xdotool key --clearmodifiers "$1"
}

# Run one case: $1 = 1 (start full screen) or 0, $2 = none | openbox.
run_case() {
    start=$1 wm=$2
    name="start $( [ "$start" = 1 ] && echo full-screen || echo window ), wm $wm"
    Xvfb "$DISPLAY_NUM" -screen 0 "${SIZE}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    X_PID=$!
    export DISPLAY="$DISPLAY_NUM"
    sleep 1
    if [ "$wm" = openbox ]; then
        openbox >"$WORK/wm.log" 2>&1 &
        WM_PID=$!
        sleep 1
    fi
    run="$WORK/run"
    rm -rf "$run"; mkdir -p "$run"
    cp -r "$GAME_DIR/graphics" "$GAME_DIR/sound" "$GAME_DIR/music" "$GAME_DIR/maps" "$GAME_DIR/demos" "$run/"
    printf '113 97 111 112 32 13 282\n%s %s\n' "$start" "$WIN_SCALE" >"$run/vexorb.cfg"
    (cd "$run" && SDL_AUDIODRIVER=dummy exec "$GAME_DIR/vexorb" 2>"$WORK/game.err") &
    GAME_PID=$!
    sleep 2
    result=ok
    mode=$start
    lost=0 dark=0 missed=0 shapes="" block_fault=""
    for i in $(seq 0 "$TOGGLES"); do
        if [ "$i" -gt 0 ]; then
            press alt+Return
            mode=$((1 - mode))
            sleep ${VEXORB_SETTLE:-1.2}
        fi
        win=$(game_window)
        lit=$(lit_pixels)
        if [ -z "$win" ]; then lost=$((lost + 1)); continue; fi
        [ "$lit" -gt 0 ] || dark=$((dark + 1))
        eval "$(xdotool getwindowgeometry --shell "$win")"
        # The mode the game is in, seen from outside: full screen covers the desktop.
        shown=0
        [ "$WIDTH" = "$DESK_W" ] && [ "$HEIGHT" = "$DESK_H" ] && shown=1
        [ "$shown" = "$mode" ] || missed=$((missed + 1))
        mode=$shown
        case " $shapes " in *" ${WIDTH}x${HEIGHT}"*) ;; *) shapes="$shapes ${WIDTH}x${HEIGHT}";; esac
        # Once in each mode at rest on the same screen: the pixels compared.
        if [ "$i" -le 2 ] && [ "$i" -ge 1 ]; then
            if [ "$mode" = 1 ]; then
                convert "$WORK/root.png" -crop "$((320 * FACTOR))x$((240 * FACTOR))+$OFF_X+$OFF_Y" +repage \
                    -sample 320x240 "$WORK/full.png"
                convert "$WORK/root.png" -crop "$((320 * FACTOR))x$((240 * FACTOR))+$OFF_X+$OFF_Y" +repage \
                    -format '%k' info: >"$WORK/full.colours"
            else
                import -window "$win" "$WORK/window-shot.png" 2>/dev/null
                convert "$WORK/window-shot.png" -format '%k' info: >"$WORK/window.colours"
                convert "$WORK/window-shot.png" -sample 320x240 "$WORK/window.png"
                # Every game pixel an exact block in the window too.
                convert "$WORK/window.png" -sample "$((320 * WIN_SCALE))x$((240 * WIN_SCALE))" "$WORK/window-blocks.png"
                blocks=$(compare -metric AE "$WORK/window-shot.png" "$WORK/window-blocks.png" null: 2>&1)
                [ "$blocks" = 0 ] || block_fault="the window's picture is not in exact blocks ($blocks pixels)"
            fi
        fi
    done
    kill -0 "$GAME_PID" 2>/dev/null || result="game ended"
    [ "$lost" -eq 0 ] || result="window lost $lost times"
    [ "$dark" -eq 0 ] || result="$result; black $dark times"
    [ "$missed" -eq 0 ] || result="$result; $missed toggles without effect"
    [ -z "$block_fault" ] || result="$result; $block_fault"
    same=-
    if [ -f "$WORK/full.png" ] && [ -f "$WORK/window.png" ]; then
        same=$(compare -metric AE "$WORK/full.png" "$WORK/window.png" null: 2>&1)
        [ "$same" = 0 ] || result="$result; full screen differs from the window in $same pixels"
    fi
    echo "$name: $result (toggles $TOGGLES, shapes$shapes, colours full $(cat "$WORK/full.colours" 2>/dev/null) window $(cat "$WORK/window.colours" 2>/dev/null), factor $FACTOR, window scale $WIN_SCALE)"
    [ "$result" = ok ] || failed=1
    [ -n "${VEXORB_KEEP:-}" ] && cp "$WORK"/*.png "$VEXORB_KEEP/" 2>/dev/null
    rm -f "$WORK/full.png" "$WORK/window.png" "$WORK/window-shot.png" "$WORK/window-blocks.png" "$WORK/full.colours" "$WORK/window.colours"
    cleanup
    sleep 0.5
}

for wm in ${VEXORB_WMS:-none openbox}; do
    for start in ${VEXORB_STARTS:-1 0}; do run_case "$start" "$wm"; done
done
exit $failed
