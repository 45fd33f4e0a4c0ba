#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every shipped demo and proof played by one build against its committed
# fingerprints (NAME.fingerprints beside NAME.rpl in the game folder): a play
# that differs at any step fails, naming the replay and the frame.
#   tests/golden/fingerprints.sh BUILD
set -euo pipefail
build=${1:?build folder}
game="$build/game"
shopt -s nullglob
replays=("$game"/demos/*.rpl "$game"/proofs/*.rpl)
if [ ${#replays[@]} -eq 0 ]; then
  echo "fingerprints: no replays in $game/demos or $game/proofs" >&2
  exit 1
fi
failed=0
for replay in "${replays[@]}"; do
  if [ ! -f "${replay%.rpl}.fingerprints" ]; then
    echo "fingerprints: $replay has none (make fingerprints)" >&2
    failed=1
  elif ! "$build/tools/vexorb-replay" verify "$replay" --game "$game" > /dev/null; then
    failed=1
  fi
done
if [ $failed -ne 0 ]; then
  echo "fingerprints: a replay does not play as its fingerprints say (see above; after a change that" \
       "means to alter play: make fingerprints)" >&2
  exit 1
fi
echo "fingerprints: ${#replays[@]} replays play as their fingerprints say at every step"
