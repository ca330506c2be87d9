#!/usr/bin/env bash
# From the title to the first victory on a fresh player folder, then a second start on the
# same folder that finds the progress saved and goes on round the hub; and a first victory won
# while the skill lesson still waits, after which a start goes on with the next lesson; and a
# game closed during the first battle's lessons, which a start takes back into that battle.
set -eu
drive=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d) late=$(mktemp -d) quit=$(mktemp -d)
trap 'rm -rf "$data" "$late" "$quit"' EXIT
"$drive" --data-dir "$data" "$here/road/first_victory.drive"
"$drive" --data-dir "$data" "$here/road/saved_progress.drive"
"$drive" --data-dir "$data" "$here/road/hub_tour.drive"
# A player who leaves the skill lesson's pointer alone while the turrets win, and starts again.
"$drive" --data-dir "$late" "$here/road/victory_untaught.drive"
"$drive" --data-dir "$late" "$here/road/lesson_after_restart.drive"
# A player who closes the game during the first battle's lessons starts again in that battle.
"$drive" --data-dir "$quit" "$here/road/quit_in_first_battle.drive"
"$drive" --data-dir "$quit" "$here/road/first_victory.drive"
