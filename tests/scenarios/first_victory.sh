#!/usr/bin/env bash
# From the title to the first victory on a fresh player folder, then a second start on the
# same folder that finds the progress saved and goes on round the hub.
set -eu
drive=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$drive" --data-dir "$data" "$here/road/first_victory.drive"
"$drive" --data-dir "$data" "$here/road/saved_progress.drive"
"$drive" --data-dir "$data" "$here/road/hub_tour.drive"
