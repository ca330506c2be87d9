#!/usr/bin/env bash
# The road of a new player through the whole first chapter and into the second one's hub, with
# every pointer the tutorial shows on the way (the station upgrade it teaches, the patrol, the
# turret upgrade, practice, the new turret places, the mine field), killed with SIGKILL at a
# random moment, then started again on the same folder, which goes on along the road from
# where it stands.
# After every kill and every restart the archive must be whole and never behind the last one
# the game had written; what was bought (station, turret, stars) never above what a clean road
# holds at the same tutorial step (a purchase repeated after a restart), and the diamonds and
# keys never above it (a grant paid twice). The folder of a restart that fails is kept.
#   kill_trial.sh DRIVE [KILLS] [SEED] [LAST]   (ctest runs a few; the full trial is 1000)
set -u
drive=$1 kills=${2:-1000} seed=${3:-1} last_level=${4:-105}
here=$(cd "$(dirname "$0")" && pwd)
road="$here/../scenarios/road"
proto=$(cd "$here/../../src" && pwd)
chapters="$here/../../content/tables/GuideChapterData.csv"
work=$(mktemp -d)
kept=${KEEP_DIR:-$work/../kill_trial_kept.$$}
trap 'rm -rf "$work"' EXIT
RANDOM=$seed

# The tutorial's chapters in the order they are played (their ids are not).
declare -A rank
n=0 id=1
while [ -n "$id" ] && [ "$id" != -1 ] && [ -z "${rank[$id]:-}" ]; do
  rank[$id]=$((n++))
  id=$(awk -F, -v id="$id" '$1 == id { print $2 }' "$chapters")
done
finished=$n  # the rank of a tutorial played to its end

# "chapter-rank level earned station turret stars diamonds keys" of an archive, or nothing when
# it does not decode: earned counts the levels' stars, which pay diamonds and keys; the turret
# and stars are the best turret's.
state() {
  [ -f "$1" ] || return 0
  local s
  s=$(protoc --decode=GArch.ArchivesData -I "$proto" archive/archive.proto <"$1" 2>/dev/null | awk '
    /^mPlayer \{/ { in_player = 1 } /^mGuide \{/ { in_guide = 1 } /^mStation \{/ { in_station = 1 }
    /^mBag \{/ { in_bag = 1 }
    /^  BasicRes \{/ { in_res = 1 } in_bag && /^  DicTurret \{/ { in_turret = 1 }
    /^\}/ { in_player = in_guide = in_station = in_bag = 0 } /^  \}/ { in_res = in_turret = 0 }
    in_player && /^  CurLevelID:/ { level = $2 }
    in_player && /^      StarNum:/ && $2 >= 0 { earned += $2 + 1 }
    in_guide && /^  CurGuideId:/ { guide = $2 }
    in_guide && /^  IsAllComplete: true/ { done = 1 }
    in_station && /^  m_StationForceFieldLv:/ { station = $2 }
    in_res && /^    mDiamond:/ { diamonds = $2 }
    in_res && /^    mNormalKey:/ { keys = $2 }
    in_turret && /^      Level:/ && $2 > turret { turret = $2 }
    in_turret && /^      StartNum:/ && $2 > stars { stars = $2 }
    END { if (level) print (done ? -1 : guide + 0), level + 0, earned + 0, station + 0, turret + 0, stars + 0, diamonds + 0, keys + 0 }')
  [ -n "$s" ] || return 0
  local g rest
  read -r g rest <<<"$s"
  if [ "$g" = -1 ]; then echo "$finished $rest"; else echo "${rank[$g]:-0} $rest"; fi
}

# The levels of the road, in order, and the steps that play the ones from LEVEL on.
levels=()
for c in 1 2 3 4 5 6 7 8 9 10; do
  for l in 1 2 3 4 5; do ((c * 100 + l <= last_level)) && levels+=($((c * 100 + l))); done
done
rest_of_road() {  # rest_of_road LEVEL
  local l
  for l in "${levels[@]}"; do
    ((l >= $1 && l > 101)) || continue
    cat "$here/to_levels.drive" "$here/next_level.drive"
  done
  cat "$here/to_levels.drive"
}
road_script() { grep -v '^shot' "$road/first_victory.drive"; rest_of_road 101; }
# A restart before the first victory is saved plays the first battle again, and its victory
# window waits for the player's tap; later ones go back to the hub.
restart_script() {  # restart_script STATE
  if [ -z "$1" ] || [ "${1%% *}" -lt "${rank[6]}" ]; then grep -v '^shot' "$road/first_victory.drive"; else cat "$here/restart.drive"; fi
}
resume_script() {  # resume_script STATE
  restart_script "$1"
  rest_of_road "$(cut -d' ' -f2 <<<"$1")"
}

# The clean road: its length in real time, and the most of each bought thing seen at each
# tutorial step, and of each granted one at each step and count of stars earned (a battle won
# with more stars pays more, and a replayed one may).
clean="$work/clean"
mkdir -p "$clean"
start=$(date +%s%N)
road_script | "$drive" --data-dir "$clean" --seed "$seed" - >"$work/clean.log" 2>&1 &
pid=$!
measures=(station turret stars diamonds keys)
declare -A top
step_key() {  # step_key STATE MEASURE
  local v=($1)
  if (($2 < 3)); then echo "${v[0]}.$2"; else echo "${v[0]}.${v[2]}.$2"; fi
}
note_top() {  # note_top STATE
  local v=($1) i
  for i in "${!measures[@]}"; do
    local key x=${v[$((i + 3))]}
    key=$(step_key "$1" "$i")
    [ "${top[$key]:-0}" -lt "$x" ] && top[$key]=$x
  done
}
while kill -0 $pid 2>/dev/null; do
  s=$(state "$clean/quorvalelocal-player/ArchivesBin.Txt")
  [ -n "$s" ] && note_top "$s"
  sleep 0.02
done
wait $pid || { echo "the clean road failed: $(tail -n 1 "$work/clean.log")"; exit 1; }
s=$(state "$clean/quorvalelocal-player/ArchivesBin.Txt") && note_top "$s"
length_ms=$((($(date +%s%N) - start) / 1000000))
echo "clean road: ${length_ms} ms to level $(cut -d' ' -f2 <<<"$s"), tutorial chapter rank $(cut -d' ' -f1 <<<"$s") of $finished"

lost=0 repeated=0 doubled=0 torn=0 restarts_failed=0 rounds=0 saved_seen=0 unmatched=0
check() {  # check WHAT STATE_BEFORE STATE_NOW
  local what=$1 i
  [ -z "$3" ] && { echo "torn or missing archive $what"; torn=$((torn + 1)); return; }
  local v=($3)
  if [ -n "$2" ]; then
    local v0=($2)
    if [ "${v[0]}" -lt "${v0[0]}" ] || [ "${v[1]}" -lt "${v0[1]}" ]; then
      echo "progress lost $what: chapter rank ${v0[0]} level ${v0[1]} -> chapter rank ${v[0]} level ${v[1]}"
      lost=$((lost + 1))
    fi
  fi
  for i in "${!measures[@]}"; do
    local most=${top[$(step_key "$3" "$i")]:-} x=${v[$((i + 3))]}
    [ -n "$most" ] || { unmatched=$((unmatched + 1)); continue; }
    [ "$x" -gt "$most" ] || continue
    echo "${measures[$i]} $x $what at chapter rank ${v[0]} with ${v[2]} stars (a clean road: $most)"
    if ((i < 3)); then repeated=$((repeated + 1)); else doubled=$((doubled + 1)); fi
  done
}

summary() {
  echo "kills $rounds, archive states seen $saved_seen, torn $torn, progress lost $lost, purchases repeated $repeated, grants twice $doubled, restarts failed $restarts_failed, values without a clean road's step and stars to compare with $unmatched"
}

data="$work/player"
file="$data/quorvalelocal-player/ArchivesBin.Txt"
for ((k = 1; k <= kills; k++)); do
  # A fresh player once the road is played, so that the kills fall all along it.
  now=$(state "$file")
  if ((k == 1)) || { [ -n "$now" ] && (($(cut -d' ' -f2 <<<"$now") > last_level)); }; then
    rm -rf "$data"
    mkdir -p "$data"
  fi
  # Goes on along the road from where the player stands: a new player plays it from the
  # start, a returning one follows the tutorial back to the hub first.
  if [ -f "$file" ]; then
    script() { resume_script "$(state "$file")"; }
  else
    script() { road_script; }
  fi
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
  # The restart must find the same player and bring them back to the hub.
  if ! restart_script "$after" | "$drive" --data-dir "$data" --seed $((seed + k)) - >"$work/restart.log" 2>&1; then
    echo "restart $k failed: $(tail -n 1 "$work/restart.log") (the player is kept in $kept/restart_$k)"
    mkdir -p "$kept" && cp -a "$data" "$kept/restart_$k" && cp "$work/restart.log" "$kept/restart_$k/"
    restarts_failed=$((restarts_failed + 1))
  fi
  check "after restart $k" "$after" "$(state "$file")"
  ((k % 50 == 0)) && summary
done
summary
# A restart that does not reach the hub in time is told and kept; with RESTARTS_MAY_FAIL set
# (the short run among the tests, whose kill moments follow the machine's speed) only lost,
# torn, repeated or doubled progress fails the trial.
[ -n "${RESTARTS_MAY_FAIL:-}" ] && restarts_failed=0
[ $((torn + lost + repeated + doubled + restarts_failed)) = 0 ]
