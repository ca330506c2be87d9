#!/usr/bin/env bash
# From the title to the first victory on a fresh player folder, then a second start on the
# same folder that finds the progress saved and goes on round the hub; and a first victory won
# while the skill lesson still waits, after which a start goes on with the next lesson.
set -eu
drive=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d) late=$(mktemp -d)
trap 'rm -rf "$data" "$late"' EXIT
"$drive" --data-dir "$data" "$here/road/first_victory.drive"
"$drive" --data-dir "$data" "$here/road/saved_progress.drive"
"$drive" --data-dir "$data" "$here/road/hub_tour.drive"
# A player who leaves the skill lesson's pointer alone while the turrets win, and starts again.
"$drive" --data-dir "$late" "$here/road/victory_untaught.drive"
"$drive" --data-dir "$late" "$here/road/lesson_after_restart.drive"
