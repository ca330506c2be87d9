#!/usr/bin/env bash
# Random play from a new, a middle (chapter 5) and a late (chapter 15, a full bag) player, in the hub and
# in every mode the player has reached; any logged error, crash or stuck window fails the run.
#   monkey.sh DRIVE CAMPAIGN [MOVES] [SEED]
# The saved players are made by the campaign player; each run starts from a fresh copy. A
# failing run names its save, mode and seed, and leaves its player folder behind.
set -u
drive=$1 campaign=$2 moves=${3:-200} seed=${4:-1}
here=$(cd "$(dirname "$0")/monkey" && pwd)
work=$(mktemp -d)
"$campaign" --seed "$seed" --last 105 --pass-to 505 --save-to "$work/middle" >/dev/null 2>&1 &&
  "$campaign" --seed "$seed" --last 105 --pass-to 1503 --fill-bag --save-to "$work/late" >/dev/null 2>&1 ||
  { echo "the campaign player could not make the saves"; exit 1; }

failed=0
run() {  # run SAVE MODE SCRIPT...
  local save=$1 mode=$2 data="$work/run-$1-$2"
  shift 2
  mkdir -p "$data"
  [ "$save" = new ] || cp -r "$work/$save/." "$data/"
  if (cat "$@"; echo "monkey $moves") | "$drive" --data-dir "$data" --seed "$seed" - >"$data/log" 2>&1; then
    echo "clean: $save $mode"
    rm -rf "$data"
  else
    echo "FAILED: $save $mode (seed $seed, $moves moves): $(tail -n 1 "$data/log")"
    echo "  player folder and log: $data"
    failed=1
  fi
}

# The mine field opens at chapter 7, the relic run at chapter 10.
run new game "$here/new_game.drive"
for mode in hub story endless oil; do run middle "$mode" "$here/open_hub.drive" "$here/$mode.drive"; done
for mode in hub story endless mine oil relic; do run late "$mode" "$here/open_hub.drive" "$here/$mode.drive"; done
[ $failed = 0 ] && rm -rf "$work"
exit $failed
