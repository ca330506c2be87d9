#!/usr/bin/env bash
# Screenshots of every window and mode, for a look at phone sizes.
#   shots.sh DRIVE [OUT] [SIZES...]
# Plays an early (chapter 2), a middle (chapter 5) and a late (chapter 15, a full bag) player
# and the middle player at each station camera step from the kept saves, whose tutorial is
# behind them, besides a new game, and runs each script here from the players its first line
# names ("# players: new early middle late"; a script for a saved player starts in its hub, and one
# whose second line is "# auto-buffs" switches the automatic choice of buffs on first).
# Pictures land in OUT/WxH/PLAYER/; OUT is build/shots unless given, sizes 1080x1920 and
# 1080x2400. After each picture the script fails when a shown text is drawn below 28 units,
# naming it.
set -u
drive=$(realpath "$1") out=${2:-build/shots}
shift $(($# < 2 ? $# : 2))
sizes=${*:-1080x1920 1080x2400}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out" && out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/../saves/." "$work/"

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
        sed 's/^shot .*/&\ntext-at-least 28/' "$script"; } |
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
