#!/usr/bin/env bash
# A story battle of the late player (chapter 15), who takes sigil buffs whenever they are
# offered. In its first minute enemies are hurt with damage numbers and statistics; sigil skills
# fire once the same sigil has been taken twice, in the second minute (a sigil line joins the
# offers only with a skill that carries it). With damage numbers switched off in the settings window the statistics go on and
# no damage number is raised.
#   effects.sh DRIVE
set -u
drive=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/kept_saves.sh"
# How often an event was raised in block N of a log's `events` lines: 1 before the battle,
# 2 its first minute, 3 the second. A block's lines are sorted by name, so a name that does not
# follow the one before starts the next block.
count() {  # count LOG NAME N
  awk -v name="$2" -v want="$3" '$1 == "event" { if ($2 <= last) block++; last = $2
    if (block + 1 == want && $2 == name) n = $3 } END { print n + 0 }' "$1"
}
expect() {  # expect CASE NAME MINUTE OP VALUE
  local n
  n=$(count "$work/$1.log" "$2" $(($3 + 1)))
  if ! [ "$n" "$4" "$5" ]; then echo "FAILED: $1: $2 is $n in minute $3"; failed=1; fi
}
for case in shown hp_off; do
  cp -r "$work/late" "$work/$case"
  scripts=("$here/loadout/open_hub.drive")
  [ $case = shown ] || scripts+=("$here/effects/$case.drive")
  play "$work/$case" "${scripts[@]}" "$here/effects/battle.drive" && echo "done: $case"
done
expect shown EntityDamageNum 1 -gt 0
expect shown Ecs_Statistics 1 -gt 0
expect shown SigilSkill 2 -gt 0
expect hp_off EntityDamageNum 1 -eq 0
expect hp_off EntityDamageNum 2 -eq 0
expect hp_off Ecs_Statistics 1 -gt 0
[ $failed = 0 ] && rm -rf "$work" || echo "player folders and logs: $work"
exit $failed
