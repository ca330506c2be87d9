#!/usr/bin/env bash
# Relic runs from the exploration tab of a player who has reached chapter 10; each run starts
# from a fresh copy of the saved player. The saves after the runs are read back: a won run's
# loot is in the bag once, a run given up leaves the bag as it was.
#   relic.sh DRIVE CAMPAIGN
set -eu
drive=$1 campaign=$2
here=$(cd "$(dirname "$0")/relic" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$campaign" --seed 1 --last 105 --pass-to 1001 --save-to "$work/save" >/dev/null 2>&1 ||
  { echo "the campaign player could not make the save"; exit 1; }
energy() {  # the energy in the save under a player folder
  protoc --decode=GArch.ArchivesData -I "$root/src/archive" "$root/src/archive/archive.proto" \
    <"$(ls "$1"/*/ArchivesBin.Txt)" | sed -n 's/^ *mEnergy: //p' | head -n 1
}
fresh() { cp -r "$work/save" "$work/$1"; echo "$work/$1"; }
before=$(energy "$work/save")

run=$(fresh run)
"$drive" --data-dir "$run" "$here/steer.drive"
"$drive" --data-dir "$run" "$here/counted.drive"

lost=$(fresh lost)
"$drive" --data-dir "$lost" "$here/destruction.drive"
[ "$(energy "$lost")" = "$before" ] || { echo "a run given up changed the energy"; exit 1; }

"$drive" --data-dir "$(fresh shop)" "$here/shop.drive"

won=$(fresh won)
"$drive" --data-dir "$won" "$here/countdown.drive"
after=$(energy "$won")
[ "$after" -gt "$before" ] || { echo "the won run's crystals were not granted ($before, then $after)"; exit 1; }
"$drive" --data-dir "$won" "$here/counted.drive"
[ "$(energy "$won")" = "$after" ] || { echo "the won run's loot was granted again ($after, then $(energy "$won"))"; exit 1; }

gate=$(fresh gate)
"$drive" --data-dir "$gate" "$here/jumpgate.drive"
left=$(energy "$gate")
[ "$left" -gt "$before" ] || { echo "the crystals of the run left by the gate were not granted ($before, then $left)"; exit 1; }
"$drive" --data-dir "$gate" "$here/counted.drive"
[ "$(energy "$gate")" = "$left" ] || { echo "the gate run's loot was granted again ($left, then $(energy "$gate"))"; exit 1; }
