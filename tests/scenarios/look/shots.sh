#!/usr/bin/env bash
# Screenshots of every window and mode, for a look at phone sizes.
#   shots.sh DRIVE CAMPAIGN [OUT] [SIZES...]
# Makes a middle (chapter 5) and a late (chapter 15, a full bag) player with the campaign
# player, then runs each script here from the players its first line names ("# players: new
# middle late"; a script for a saved player starts in its hub, and one whose second line is
# "# auto-buffs" switches the automatic choice of buffs on first). Pictures land in
# OUT/WxH/PLAYER/; OUT is build/shots unless given, sizes 1080x1920 and 1080x2400.
set -u
drive=$(realpath "$1") campaign=$(realpath "$2") out=${3:-build/shots}
shift $(($# < 3 ? $# : 3))
sizes=${*:-1080x1920 1080x2400}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out" && out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$(dirname "$campaign")" &&
  "$campaign" --seed 1 --last 105 --pass-to 505 --save-to "$work/middle" >/dev/null 2>&1 &&
  "$campaign" --seed 1 --last 105 --pass-to 1503 --fill-bag --save-to "$work/late" >/dev/null 2>&1) ||
  { echo "the campaign player could not make the players"; exit 1; }

failed=0
for size in $sizes; do
  for script in "$here"/*.drive; do
    name=$(basename "$script" .drive)
    for player in $(sed -n '1s/^# players: //p' "$script"); do
      dir="$out/$size/$player" data="$work/data-$size-$player-$name"
      mkdir -p "$dir" "$data"
      [ "$player" = new ] || cp -r "$work/$player/." "$data/"
      if (cd "$dir" && { [ "$player" = new ] || cat "$here/open_hub.inc"
        [ "$(sed -n 2p "$script")" = "# auto-buffs" ] && cat "$here/auto_buffs.inc"
        cat "$script"; } |
        "$drive" --data-dir "$data" --size "$size" - >"$data/log" 2>&1); then
        echo "shot: $size $player $name"
      else
        echo "FAILED: $size $player $name: $(tail -n 1 "$data/log")"
        failed=1
      fi
      rm -rf "$data"
    done
  done
done
echo "pictures in $out"
exit $failed
