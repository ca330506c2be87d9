#!/usr/bin/env bash
# The loadout windows reached by taps from the hub, each doing its main job on a late player
# (chapter 15, a full bag), then a restart on the same player folder that finds each result
# saved; and the windows of a chapter-5 player, whose bag holds none of their items.
#   loadout.sh DRIVE CAMPAIGN
set -u
drive=$1 campaign=$2
here=$(cd "$(dirname "$0")/loadout" && pwd)
work=$(mktemp -d)
"$campaign" --seed 1 --last 105 --pass-to 505 --save-to "$work/middle" >/dev/null 2>&1 &&
  "$campaign" --seed 1 --last 105 --pass-to 1503 --fill-bag --save-to "$work/late" >/dev/null 2>&1 &&
  "$campaign" --seed 1 --last 105 --pass-to 1503 --fill-bag --bulk 2000 --save-to "$work/bulk" >/dev/null 2>&1 ||
  { echo "the campaign player could not make the saves"; exit 1; }

failed=0
play() {  # play DATA SCRIPT...
  local data=$1
  shift
  cat "$@" | "$drive" --data-dir "$data" - >>"$data.log" 2>&1 ||
    { echo "FAILED: $(basename "$data"): $(tail -n 1 "$data.log")"; failed=1; return 1; }
}
# Each job on a fresh copy of the late player, then the restart that checks it.
for job in turrets devices gems station shipyard refit skills gear; do
  data="$work/$job"
  cp -r "$work/late" "$data"
  play "$data" "$here/rich.drive" "$here/$job.drive" &&
    play "$data" "$here/open_hub.drive" "$here/${job}_saved.drive" && echo "done: $job"
done
# The late player's achievements, and the weapon grid of a bag grown to two thousand more.
cp -r "$work/late" "$work/achievements"
play "$work/achievements" "$here/open_hub.drive" "$here/achievements.drive" && echo "done: achievements"
play "$work/bulk" "$here/open_hub.drive" "$here/bulk.drive" && echo "done: bulk"
cp -r "$work/middle" "$work/empty"
play "$work/empty" "$here/open_hub.drive" "$here/empty.drive" && echo "done: empty"
[ $failed = 0 ] && rm -rf "$work" || echo "player folders and logs: $work"
exit $failed
