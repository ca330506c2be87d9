#!/usr/bin/env bash
# Relic runs from the exploration tab of a player who has reached chapter 10; each script
# starts from a fresh copy of the saved player, and the next start finds the run counted.
#   relic.sh DRIVE CAMPAIGN
set -eu
drive=$1 campaign=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$campaign" --seed 1 --last 105 --pass-to 1001 --save-to "$work/save" >/dev/null 2>&1 ||
  { echo "the campaign player could not make the save"; exit 1; }
cp -r "$work/save" "$work/run"
"$drive" --data-dir "$work/run" "$here/steer.drive"
"$drive" --data-dir "$work/run" "$here/counted.drive"
cp -r "$work/save" "$work/lost"
"$drive" --data-dir "$work/lost" "$here/destruction.drive"
cp -r "$work/save" "$work/shop"
"$drive" --data-dir "$work/shop" "$here/shop.drive"
