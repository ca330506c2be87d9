#!/usr/bin/env bash
# The club, reward and daily windows reached by taps from the hub of a late player (chapter
# 15, a full bag), each doing its job, then a restart on the same player folder that finds
# each result saved; the daily run then skips a day past 06:00.
#   club.sh DRIVE
set -u
drive=$1
here=$(cd "$(dirname "$0")/club" && pwd)
source "$(dirname "$0")/kept_saves.sh"
# The runs skip eight hours and then a day: the device clock is set to read 08:00 at the start, so
# that the first skip never crosses the 06:00 refresh, whenever the scenario runs.
offset=$(((8 * 3600 - $(date -u +%s) % 86400 + 86400) % 86400))
export TZ=$(printf 'KST-%02d:%02d:%02d' $((offset / 3600)) $((offset / 60 % 60)) $((offset % 60)))
run() {  # run NAME FIRST_SCRIPTS -- AFTER_RESTART_SCRIPTS
  local data="$work/$1" first=() after=()
  shift
  while [ "$1" != -- ]; do first+=("$here/$1"); shift; done
  shift
  for s in "$@"; do after+=("$here/$s"); done
  cp -r "$work/late" "$data"
  play "$data" "${first[@]}" && play "$data" "$here/open_hub.drive" "${after[@]}" && echo "done: $(basename "$data")"
}
run club rich.drive club.drive -- club_saved.drive
run tasks rich.drive tasks.drive -- tasks_saved.drive daily.drive
run meta open_hub.drive meta.drive -- meta_saved.drive
[ $failed = 0 ] && rm -rf "$work" || echo "player folders and logs: $work"
exit $failed
