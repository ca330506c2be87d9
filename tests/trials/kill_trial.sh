#!/usr/bin/env bash
# The road of a new player (the tutorial's first battle, the next levels, the station upgrade
# it teaches) killed with SIGKILL at a random moment, then started again on the same folder.
# After every kill and every restart the archive must be whole and never behind the last one
# the game had written; the station never above the level a clean road reaches at the same
# tutorial step (a purchase repeated after a restart), and the diamonds never above it (a
# grant paid twice).
#   kill_trial.sh DRIVE [KILLS] [SEED]       (ctest runs a few; the full trial is 1000)
set -u
drive=$1 kills=${2:-1000} seed=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
road="$here/../scenarios/road"
proto=$(cd "$here/../../src" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=$seed

# "guide level station diamonds" of an archive, or nothing when it does not decode.
state() {
  [ -f "$1" ] || return 0
  protoc --decode=GArch.ArchivesData -I "$proto" archive/archive.proto <"$1" 2>/dev/null | awk '
    /^mPlayer \{/ { in_player = 1 } /^mGuide \{/ { in_guide = 1 } /^mStation \{/ { in_station = 1 }
    /^  BasicRes \{/ { in_res = 1 }
    /^\}/ { in_player = in_guide = in_station = 0 } /^  \}/ { in_res = 0 }
    in_player && /^  CurLevelID:/ { level = $2 }
    in_guide && /^  CurGuideId:/ { guide = $2 }
    in_station && /^  m_StationForceFieldLv:/ { station = $2 }
    in_res && /^    mDiamond:/ { diamonds = $2 }
    END { if (level) print guide + 0, level + 0, station + 0, diamonds + 0 }'
}
# From the hub on: the next levels and the station upgrade the tutorial teaches.
tour() { sed 1,5d "$road/hub_tour.drive" | grep -v '^shot'; }
road_script() { grep -v '^shot' "$road/first_victory.drive"; tour; }

# The clean road: its length in real time, and the highest station level and diamonds seen at
# each tutorial step.
clean="$work/clean"
mkdir -p "$clean"
start=$(date +%s%N)
road_script | "$drive" --data-dir "$clean" --seed "$seed" - >"$work/clean.log" 2>&1 &
pid=$!
declare -A top_station top_diamonds
while kill -0 $pid 2>/dev/null; do
  s=$(state "$clean/quorvalelocal-player/ArchivesBin.Txt")
  if [ -n "$s" ]; then
    read -r g l st d <<<"$s"
    [ "${top_station[$g]:-0}" -lt "$st" ] && top_station[$g]=$st
    [ "${top_diamonds[$g]:-0}" -lt "$d" ] && top_diamonds[$g]=$d
  fi
  sleep 0.02
done
wait $pid || { echo "the clean road failed: $(tail -n 1 "$work/clean.log")"; exit 1; }
length_ms=$((($(date +%s%N) - start) / 1000000))
echo "clean road: ${length_ms} ms"

lost=0 repeated=0 doubled=0 torn=0 restarts_failed=0 rounds=0 saved_seen=0
check() {  # check WHAT STATE_BEFORE STATE_NOW
  local what=$1 g0 l0 st0 d0 g l st d
  [ -z "$3" ] && { echo "torn or missing archive $what"; torn=$((torn + 1)); return; }
  read -r g l st d <<<"$3"
  if [ -n "$2" ]; then
    read -r g0 l0 st0 d0 <<<"$2"
    if [ "$g" -lt "$g0" ] || [ "$l" -lt "$l0" ]; then
      echo "progress lost $what: guide $g0 level $l0 -> guide $g level $l"
      lost=$((lost + 1))
    fi
  fi
  if [ -n "${top_station[$g]:-}" ] && [ "$st" -gt "${top_station[$g]}" ]; then
    echo "purchase repeated $what: station $st at guide $g (a clean road: ${top_station[$g]})"
    repeated=$((repeated + 1))
  fi
  if [ -n "${top_diamonds[$g]:-}" ] && [ "$d" -gt "${top_diamonds[$g]}" ]; then
    echo "grant paid twice $what: $d diamonds at guide $g (a clean road: ${top_diamonds[$g]})"
    doubled=$((doubled + 1))
  fi
}

summary() {
  echo "kills $rounds, archive states seen $saved_seen, torn $torn, progress lost $lost, purchases repeated $repeated, grants twice $doubled, restarts failed $restarts_failed"
}

data="$work/player"
for ((k = 1; k <= kills; k++)); do
  # A fresh player every few kills, so that the kills fall all along the road.
  if ((k % 5 == 1)); then rm -rf "$data"; mkdir -p "$data"; fi
  file="$data/quorvalelocal-player/ArchivesBin.Txt"
  # Resumes the road where the tutorial stands: a new player plays it from the start, a
  # returning one follows the tutorial back to the hub first.
  if [ -f "$file" ]; then script() { cat "$here/restart.drive"; tour; }; else script() { road_script; }; fi
  script | "$drive" --data-dir "$data" --seed $((seed + k)) - >"$work/run.log" 2>&1 &
  pid=$!
  # Killed anywhere in the road's length, often inside a save.
  deadline=$(($(date +%s%N) / 1000000 + RANDOM % (length_ms + 1)))
  last=""
  while kill -0 $pid 2>/dev/null && (($(date +%s%N) / 1000000 < deadline)); do
    s=$(state "$file")
    [ -n "$s" ] && [ "$s" != "$last" ] && { last=$s; saved_seen=$((saved_seen + 1)); }
    sleep 0.005
  done
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  rounds=$((rounds + 1))
  [ -e "$file" ] || continue  # killed before the first save: nothing to lose yet
  after=$(state "$file")
  check "after kill $k" "$last" "$after"
  # The restart must find the same player.
  if ! cat "$here/restart.drive" | "$drive" --data-dir "$data" --seed $((seed + k)) - >"$work/restart.log" 2>&1; then
    echo "restart $k failed: $(tail -n 1 "$work/restart.log")"
    restarts_failed=$((restarts_failed + 1))
  fi
  check "after restart $k" "$after" "$(state "$file")"
  ((k % 50 == 0)) && summary
done
summary
[ $((torn + lost + repeated + doubled + restarts_failed)) = 0 ]
