#!/usr/bin/env bash
# Three minutes of a story battle with each display switch of the settings window on and off. The
# late player (chapter 15), who goes for sigil skills, sees damage numbers, kill bursts and bullet
# explosions, gets statistics, and fires a sigil skill within it. The middle player's
# station camera stands at step 3, close enough for hit sparks from the top view (the late
# player's, at step 6, shows none there). With a switch turned off its effect is never shown
# while the statistics go on. A late player casting by hand who taps the time field's slot while
# the thunder is chosen casts the time field alone.
#   effects.sh DRIVE
set -u
drive=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/kept_saves.sh"
# How often an event or an effect whose name matches NAME (a regular expression) came in
# part N of a log: 0 before the battle, 1 in it. Each `events` line of the
# script prints a block sorted by name, so a name that does not follow the one before starts
# the next block; the `effects` line of a minute comes before its `events` line.
count() {  # count LOG event|effect NAME N
  awk -v kind="$2" -v name="^($3)\$" -v want="$4" '
    $1 == "event" { if (last == "" || $2 <= last) block++; last = $2 }
    $1 == kind && $2 ~ name && (kind == "event" ? block - 1 : block) == want { n += $3 }
    END { print n + 0 }' "$1"
}
expect() {  # expect CASE event|effect NAME OP VALUE
  local n
  n=$(count "$work/$1.log" "$2" "$3" 1)
  if ! [ "$n" "$4" "$5" ]; then echo "FAILED: $1: $3 is $n in the battle's first three minutes"; failed=1; fi
}
explosions='Explosion_003|Explosion_002|Explosion_Rocket|MissileExplosion|ElectriExplosion|GravityFiledExplosion'
for case in late:shown late:hp_off late:explode_off middle:shown middle:hit_off; do
  player=${case%:*} switch=${case#*:}
  cp -r "$work/$player" "$work/$player-$switch"
  scripts=("$here/loadout/open_hub.drive")
  [ "$switch" = shown ] || scripts+=("$here/effects/$switch.drive")
  play "$work/$player-$switch" "${scripts[@]}" "$here/effects/battle.drive" && echo "done: $player-$switch"
done
cp -r "$work/late" "$work/late-cast"
play "$work/late-cast" "$here/loadout/open_hub.drive" "$here/effects/cast.drive" && echo "done: late-cast"
expect late-cast event UI_UseSkill -eq 1
expect late-shown event EntityDamageNum -gt 0
expect late-shown event Ecs_Statistics -gt 0
expect late-shown event SigilSkill -gt 0
expect late-shown effect Explosion_003 -gt 0
expect late-shown effect "$explosions" -gt 0
# The shield bars' numbers for the force the nexus sigil gives are not hit numbers and stay.
nexus=$(count "$work/late-hp_off.log" event UI_NexusAddForce 1)
expect late-hp_off event EntityDamageNum -eq "$nexus"
expect late-hp_off event Ecs_Statistics -gt 0
expect late-explode_off effect "$explosions" -eq 0
expect late-explode_off event Ecs_Statistics -gt 0
expect middle-shown effect HitSpark -gt 0
expect middle-hit_off effect 'HitSpark|ShieldSpark' -eq 0
expect middle-hit_off event Ecs_Statistics -gt 0
[ $failed = 0 ] && rm -rf "$work" || echo "player folders and logs: $work"
exit $failed
