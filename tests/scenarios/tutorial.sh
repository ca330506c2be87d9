#!/usr/bin/env bash
# The tutorial's feature chapters followed from saved players put back to a chapter: a middle
# player (level 505) through the station, equipment and ship chapters, a late one (1503)
# through the mine and the relic trial; and a quit in the middle of a chapter that sells
# something, after which the player goes on and has paid once.
#   tutorial.sh DRIVE
set -u
drive=$1
here=$(cd "$(dirname "$0")/tutorial" && pwd)
source "$(dirname "$0")/kept_saves.sh"
proto=$(cd "$(dirname "$0")/../../src/archive" && pwd)
# Puts the saved player back to the start of a chapter of the tutorial.
at_chapter() {  # at_chapter FOLDER CHAPTER
  local file=$1/quorvalelocal-player/ArchivesBin.Txt
  protoc --proto_path="$proto" --decode=GArch.ArchivesData archive.proto <"$file" |
    sed -e "0,/CurGuideId: [0-9]*/s//CurGuideId: $2/" -e "0,/IsAllComplete: true/s//IsAllComplete: false/" |
    protoc --proto_path="$proto" --encode=GArch.ArchivesData archive.proto >"$file.new" && mv "$file.new" "$file"
}
# Each start plays the chapters the hub has for the player then; quitting saves where it stands.
runs() {  # runs FOLDER SCRIPT...: one start of the game for each script
  local data=$1
  shift
  for script in "$@"; do play "$data" "$here/open_title.drive" "$here/$script.drive" || return 1; done
}
cp -r "$work/middle" "$work/stations" && at_chapter "$work/stations" 27 &&
  runs "$work/stations" devices follow_hub follow_hub equipment follow_hub ships follow_hub &&
  echo "done: stations"
cp -r "$work/late" "$work/explore" && at_chapter "$work/explore" 39 &&
  runs "$work/explore" follow_hub relic && echo "done: explore"
# The turret chapter quit after its upgrade, on the line that follows it: started again, the
# player goes on with the next chapter instead of being led to the upgrade a second time.
cp -r "$work/middle" "$work/quit" && at_chapter "$work/quit" 15 &&
  runs "$work/quit" quit_in_upgrade after_quit && echo "done: quit"
[ $failed = 0 ] && rm -rf "$work" || echo "player folders and logs: $work"
exit $failed
