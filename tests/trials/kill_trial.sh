#!/usr/bin/env bash
# A new player's road through the tutorial and the first chapters, played as a person plays it
# (kestrune-campaign beside DRIVE: it follows the tutorial's pointers, places, merges and raises
# turrets, raises the station, practises and collects through the windows), killed with SIGKILL
# at a random moment, then started again on the same folder, which goes on along the road from
# where it stands.
# After every kill and every restart the archive must be whole and never behind the last one
# the game had written, and a restart, which only follows the tutorial back to the hub, must
# buy and be paid nothing while the tutorial stays where it stood (a purchase or a grant made
# again by loading). What was bought (station, turret, stars) and paid (diamonds, keys) is also
# set beside clean roads at the same tutorial step and level, or step and stars earned; a road
# that is killed fights more battles and plays longer, which pays more, so a value above
# every clean road is printed and counted for a look, not failed. The folder of a restart that
# fails is kept.
#   kill_trial.sh DRIVE [KILLS] [SEED] [LAST]   (LAST: the road's last level, 305 unless given;
#   ctest runs a few kills on a short road; the full trial is 1000)
# A kill falls within KILL_WITHIN_MS (30000) of a run's start, or of the road's length when that
# is shorter, so a thousand kills take hours, not days; each run goes on from the last one, so
# they fall all along the road.
set -u
drive=$1 kills=${2:-1000} seed=${3:-1} last_level=${4:-305}
player="$(dirname "$drive")/kestrune-campaign"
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

# The road, for a new player or a returning one alike: from the title, wherever the player
# stands, to the last level won. Run it in the background: it becomes the player's process.
road() {  # road DATA SEED
  exec "$player" --data-dir "$1" --seed "$2" --last "$last_level"
}
# A restart before the first victory is saved plays the first battle again, and its victory
# window waits for the player's tap; later ones go back to the hub.
restart_script() {  # restart_script STATE
  if [ -z "$1" ] || [ "${1%% *}" -lt "${rank[6]}" ]; then grep -v '^shot' "$road/first_victory.drive"; else cat "$here/restart.drive"; fi
}

# The clean road: its length in real time, and the most of each bought thing seen at each
# tutorial step and level (the player spends what each battle pays), and of each granted one
# at each step and count of stars earned (a battle won with more stars pays more, and a
# replayed one may).
clean="$work/clean"
mkdir -p "$clean"
start=$(date +%s%N)
measures=(station turret stars diamonds keys)
declare -A top
step_key() {  # step_key STATE MEASURE
  local v=($1)
  if (($2 < 3)); then echo "${v[0]}.${v[1]}.$2"; else echo "${v[0]}.s${v[2]}.$2"; fi
}
note_top() {  # note_top ROAD STATE: the most of each measure at its key on that clean road
  local v=($2) i
  for i in "${!measures[@]}"; do
    local key x=${v[$((i + 3))]}
    key=$1:$(step_key "$2" "$i")
    [ "${top[$key]:--1}" -lt "$x" ] && top[$key]=$x
  done
}
# The clean roads: CLEAN_ROADS of them (3 unless given) on seeds of their own, since what a
# player is paid and buys at a step varies from one road's battles to another's. A run the
# player cannot go on with is started again, as a person would.
for ((c = 0; c < ${CLEAN_ROADS:-3}; c++)); do
  file="$clean/$c/quorvalelocal-player/ArchivesBin.Txt"
  mkdir -p "$clean/$c"
  for ((run = 1; run <= 5; run++)); do
    road "$clean/$c" $((seed + 100 * c + 1000 * (run - 1))) >>"$work/clean.log" 2>&1 &
    pid=$!
    while kill -0 $pid 2>/dev/null; do
      s=$(state "$file")
      [ -n "$s" ] && note_top $c "$s"
      sleep 0.05
    done
    wait $pid && break
    echo "clean road $c, run $run: $(grep "stopped\|gave up" "$work/clean.log" | tail -n 1)"
  done
  s=$(state "$file") && note_top $c "$s"
  (($(cut -d' ' -f2 <<<"$s") > last_level)) ||
    { echo "the clean road failed: $(tail -n 2 "$work/clean.log" | tr '\n' ' ')"; exit 1; }
  ((c == 0)) && length_ms=$((($(date +%s%N) - start) / 1000000))
  echo "clean road $c: $run runs to level $(cut -d' ' -f2 <<<"$s"), tutorial chapter rank $(cut -d' ' -f1 <<<"$s") of $finished"
done
echo "a clean road takes ${length_ms} ms"
# Where every clean road holds one same value at a key, it is the tutorial's doing rather than
# the battles', and a value above it is printed.
declare -A most fixed
for key in "${!top[@]}"; do
  k=${key#*:}
  [ -n "${most[$k]:-}" ] && continue
  most[$k]=${top[$key]} fixed[$k]=1
  for ((c = 0; c < ${CLEAN_ROADS:-3}; c++)); do
    x=${top[$c:$k]:-}
    [ "$x" = "${most[$k]}" ] || fixed[$k]=0
    [ -n "$x" ] && ((x > most[$k])) && most[$k]=$x
  done
done

lost=0 torn=0 restarts_failed=0 rounds=0 saved_seen=0 unmatched=0 roads=0 stopped=0
above=0 bought_above=0 paid_above=0 reloaded=0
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
    local key x=${v[$((i + 3))]}
    key=$(step_key "$3" "$i")
    [ -n "${most[$key]:-}" ] || { unmatched=$((unmatched + 1)); continue; }
    [ "$x" -gt "${most[$key]}" ] || continue
    if [ "${fixed[$key]}" = 0 ]; then
      above=$((above + 1))
      continue
    fi
    echo "${measures[$i]} $x $what at chapter rank ${v[0]} level ${v[1]} with ${v[2]} stars (every clean road: ${most[$key]})"
    if ((i < 3)); then bought_above=$((bought_above + 1)); else paid_above=$((paid_above + 1)); fi
  done
}
# A restart only follows the tutorial back to the hub: one that leaves the tutorial where it
# stood buys and is paid nothing, or the load itself paid or bought again.
check_restart() {  # check_restart STATE_AFTER_KILL STATE_AFTER_RESTART
  [ -n "$1" ] && [ -n "$2" ] || return 0
  local v0=($1) v=($2) i
  [ "${v[0]}" = "${v0[0]}" ] || return 0
  for i in "${!measures[@]}"; do
    local x0=${v0[$((i + 3))]} x=${v[$((i + 3))]}
    ((x > x0)) || continue
    echo "${measures[$i]} $x0 -> $x over restart $k at chapter rank ${v[0]} level ${v[1]}"
    reloaded=$((reloaded + 1))
  done
}

summary() {
  echo "kills $rounds, roads begun $roads, road runs that stopped by themselves $stopped, archive states seen $saved_seen, torn $torn, progress lost $lost, bought or paid by a restart alone $reloaded, restarts failed $restarts_failed; above every clean road: bought $bought_above and paid $paid_above where they agree, $above where they differ, $unmatched without a clean road's key"
}

data="$work/player"
file="$data/quorvalelocal-player/ArchivesBin.Txt"
within=$((length_ms < ${KILL_WITHIN_MS:-30000} ? length_ms : ${KILL_WITHIN_MS:-30000})) stalled=0
for ((k = 1; rounds < kills; k++)); do
  # A fresh player once the road is played, so that the kills fall all along it.
  now=$(state "$file")
  if ((k == 1)) || { [ -n "$now" ] && (($(cut -d' ' -f2 <<<"$now") > last_level)); }; then
    rm -rf "$data"
    mkdir -p "$data"
    roads=$((roads + 1))
  fi
  # Goes on along the road from where the player stands.
  road "$data" $((seed + k)) >"$work/run.log" 2>&1 &
  pid=$!
  # Killed at any moment of the run, often inside a save; a road that has stood still over
  # the last runs (a hub visit longer than the kills leave) gets runs twice as long each time.
  window=$((within << (stalled < 8 ? stalled : 8)))
  ((window > length_ms)) && window=$length_ms
  deadline=$(($(date +%s%N) / 1000000 + ((RANDOM << 15) | RANDOM) % (window + 1)))
  before_run=$(cut -d' ' -f1,2 <<<"$now")
  last=""
  while kill -0 $pid 2>/dev/null && (($(date +%s%N) / 1000000 < deadline)); do
    s=$(state "$file")
    [ -n "$s" ] && [ "$s" != "$last" ] && { last=$s; saved_seen=$((saved_seen + 1)); }
    sleep 0.01
  done
  # A run that ended by itself has played the road to its end, or was stopped by what it met.
  if kill -0 $pid 2>/dev/null; then
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    rounds=$((rounds + 1))
  elif ! wait $pid; then
    stopped=$((stopped + 1))
    echo "run $k stopped by itself: $(grep -a -m 1 "stopped\|gave up" "$work/run.log" || tail -n 1 "$work/run.log")"
  fi
  [ -e "$file" ] || continue  # killed before the first save: nothing to lose yet
  after=$(state "$file")
  [ "$(cut -d' ' -f1,2 <<<"$after")" = "$before_run" ] && stalled=$((stalled + 1)) || stalled=0
  check "after kill $k" "$last" "$after"
  # The restart must find the same player and bring them back to the hub.
  if ! restart_script "$after" | "$drive" --data-dir "$data" --seed $((seed + k)) - >"$work/restart.log" 2>&1; then
    echo "restart $k failed: $(tail -n 1 "$work/restart.log") (the player is kept in $kept/restart_$k)"
    mkdir -p "$kept" && cp -a "$data" "$kept/restart_$k" && cp "$work/restart.log" "$kept/restart_$k/"
    restarts_failed=$((restarts_failed + 1))
  fi
  again=$(state "$file")
  check "after restart $k" "$after" "$again"
  check_restart "$after" "$again"
  ((k % 50 == 0)) && summary
  ((stopped > 20 && stopped * 2 > k)) && { echo "the road stops too often to go on"; break; }
done
summary
[ $((torn + lost + reloaded + restarts_failed)) = 0 ]
