#!/usr/bin/env bash
# The loadout windows reached by taps from the hub, each doing its main job on a late player
# (chapter 15, a full bag), then a restart on the same player folder that finds each result
# saved; and the windows of a chapter-5 player, whose bag holds none of their items.
#   loadout.sh DRIVE
set -u
drive=$1
here=$(cd "$(dirname "$0")/loadout" && pwd)
source "$(dirname "$0")/kept_saves.sh"
# Each job on a fresh copy of the late player, then the restart that checks it.
for job in turrets devices station shipyard skills gear later/gems later/refit later/wash later/activate \
    later/resolve; do
  data="$work/${job#*/}"
  case $job in */*) cp -r "$work/${job%/*}" "$data" ;; *) cp -r "$work/late" "$data" ;; esac
  job=${job#*/}
  play "$data" "$here/rich.drive" "$here/$job.drive" &&
    play "$data" "$here/open_hub.drive" "$here/${job}_saved.drive" && echo "done: $job"
done
# The later player's achievements, and the weapon grid of a bag grown to two thousand more.
cp -r "$work/later" "$work/achievements"
play "$work/achievements" "$here/open_hub.drive" "$here/achievements.drive" && echo "done: achievements"
play "$work/bulk" "$here/open_hub.drive" "$here/bulk.drive" && echo "done: bulk"
cp -r "$work/middle" "$work/empty"
play "$work/empty" "$here/open_hub.drive" "$here/empty.drive" && echo "done: empty"
[ $failed = 0 ] && rm -rf "$work" || echo "player folders and logs: $work"
exit $failed
