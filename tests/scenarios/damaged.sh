#!/usr/bin/env bash
# The archive lost, dangling, a pipe, unreadable or behind a wrong version record: each start
# ends in the saved progress (a chapter-5 player, kept as a copy or a recovery file) or, when
# nothing at all is readable, in a message and a new game, with the damaged file kept.
#   damaged.sh DRIVE [ROUNDS [SEED]]   (ROUNDS more starts, each from a damage and backups
#                                       drawn at random, and ROUNDS on a disk of random room;
#                                       the counts are printed)
set -u
game=$1 rounds=${2:-0}
RANDOM=${3:-1}
# A load that hangs is a failure too.
bounded() { timeout 300 "$game" "$@"; }
drive=bounded
here=$(cd "$(dirname "$0")" && pwd)
source "$here/kept_saves.sh"
proto=$(cd "$here/../../src" && pwd)
saved="$work/middle/quorvalelocal-player/ArchivesBin.Txt"
level() {  # level FILE: the current level of the archive in FILE
  protoc --decode=GArch.ArchivesData -I "$proto" archive/archive.proto <"$1" 2>/dev/null |
    sed -n 's/^  CurLevelID: //p'
}
expect_level() {  # expect_level DATA LEVEL
  local got
  got=$(level "$1/quorvalelocal-player/ArchivesBin.Txt")
  if [ "$got" != "$2" ]; then
    echo "FAILED: $(basename "$1"): level '$got', expected $2"
    failed=1
  else
    echo "done: $(basename "$1")"
  fi
}
fresh() {  # fresh NAME: an empty player folder
  mkdir -p "$work/$1/quorvalelocal-player"
  echo "$work/$1/quorvalelocal-player"
}

dir=$(fresh missing) && cp "$saved" "$dir/ArchivesBinCopy.Txt"
dir=$(fresh dangling) && cp "$saved" "$dir/ArchivesBinRecover.Txt" && ln -s gone "$dir/ArchivesBin.Txt"
dir=$(fresh pipe) && cp "$saved" "$dir/ArchivesBinCopy.Txt" && mkfifo "$dir/ArchivesBin.Txt"
dir=$(fresh zero) && cp "$saved" "$dir/ArchivesBinRecover.Txt" && : >"$dir/ArchivesBin.Txt"
dir=$(fresh record) && cp "$saved" "$dir/ArchivesBin.Txt" && echo '{"AVersionlocal-player": "1"}' >"$work/record/prefs.json"
for name in missing dangling pipe zero record; do
  play "$work/$name" "$here/loadout/open_hub.drive" && expect_level "$work/$name" 505
  [ -p "$work/$name/quorvalelocal-player/ArchivesBin.Txt" ] && { echo "FAILED: $name: the pipe is still the archive"; failed=1; }
done

# Nothing readable at all.
dir=$(fresh nothing) && : >"$dir/ArchivesBin.Txt"
play "$work/nothing" "$here/damaged/start.drive" && expect_level "$work/nothing" 101
ls "$work/nothing/quorvalelocal-player/" | grep -q '^ArchivesBin.Txt.damaged-' ||
  { echo "FAILED: nothing: the damaged archive was not kept"; failed=1; }

# Random rounds: one damage to the archive, and a copy, a recovery file, both or neither left
# beside it. A good backup (or a good archive behind a wrong record) gives the saved player
# back; without one, the message and a new game, with the damaged file kept.
damages=(missing dangling pipe zero garbage folder record)
backups=(copy recover both none)
declare -A outcome
for ((r = 1; r <= rounds; r++)); do
  damage=${damages[RANDOM % ${#damages[@]}]} backup=${backups[RANDOM % ${#backups[@]}]}
  # A missing archive, or a link to nothing, with nothing beside it is a new player.
  [ "$damage" = missing ] || [ "$damage" = dangling ] && [ "$backup" = none ] && backup=copy
  name="round$r" && dir=$(fresh "$name")
  case $backup in
    copy | both) cp "$saved" "$dir/ArchivesBinCopy.Txt" ;;&
    recover | both) cp "$saved" "$dir/ArchivesBinRecover.Txt" ;;
  esac
  case $damage in
    dangling) ln -s gone "$dir/ArchivesBin.Txt" ;;
    pipe) mkfifo "$dir/ArchivesBin.Txt" ;;
    zero) : >"$dir/ArchivesBin.Txt" ;;
    garbage) head -c $((64 + RANDOM % 4032)) /dev/urandom >"$dir/ArchivesBin.Txt" ;;
    folder) mkdir "$dir/ArchivesBin.Txt" ;;
    record) cp "$saved" "$dir/ArchivesBin.Txt" && echo "{\"AVersionlocal-player\": \"$((RANDOM % 6))\"}" >"$work/$name/prefs.json" ;;
  esac
  before=$failed failed=0
  if [ "$backup" != none ] || [ "$damage" = record ]; then
    play "$work/$name" "$here/loadout/open_hub.drive" && expect_level "$work/$name" 505
    result="saved player"
  else
    play "$work/$name" "$here/damaged/start.drive" && expect_level "$work/$name" 101
    ls -A "$dir" | grep -q '^ArchivesBin.Txt.damaged-' || { echo "FAILED: $name: the damaged archive was not kept"; failed=1; }
    result="message and new game"
  fi
  if [ "$failed" != 0 ]; then
    echo "FAILED: round $r ($damage, backup $backup)"
    result=failed
  fi
  failed=$((failed | before))
  outcome["$damage/$backup: $result"]=$((${outcome["$damage/$backup: $result"]:-0} + 1))
done
((rounds > 0)) && for o in "${!outcome[@]}"; do echo "${outcome[$o]} x $o"; done | sort -k3

# A full disk (no file may grow, as the limit of this shell's children says): the player is
# told, and once there is room again the game's next try saves the progress.
mkdir -p "$work/full"
( trap '' XFSZ; ulimit -S -f 0; exec "$game" --data-dir "$work/full" "$here/damaged/full_disk.drive" ) 2>&1 |
  cat >"$work/full.log" &
sleep 3
full=$(pgrep -n -f "kestrune-drive --data-dir $work/full")
if [ -e "$work/full/quorvalelocal-player/ArchivesBin.Txt" ]; then
  echo "FAILED: full: saved on a full disk"
  failed=1
elif [ -z "$full" ]; then
  echo "FAILED: full: $(tail -n 1 "$work/full.log")"
  failed=1
else
  prlimit --pid "$full" --fsize=unlimited
  for _ in $(seq 100); do [ -e "$work/full/quorvalelocal-player/ArchivesBin.Txt" ] && break; sleep 0.1; done
  if [ -e "$work/full/quorvalelocal-player/ArchivesBin.Txt" ]; then echo "done: full"; else
    echo "FAILED: full: nothing saved once there was room"
    failed=1
  fi
  kill "$full"
fi
wait

# Random rounds of full disks: room for anything from no byte to one less than the saved
# archive, or for more than it takes. With too little the player is told and the archive on disk stays
# the saved one, byte for byte; with enough it is whole and holds the saved player.
size=$(stat -c %s "$saved")
declare -A filled
for ((r = 1; r <= rounds; r++)); do
  name="full$r" && mkdir -p "$work/$name" && cp -r "$work/middle/." "$work/$name/"
  if ((RANDOM % 2)); then
    limit=$((RANDOM % size)) script="$here/damaged/full_disk_saved.drive" room="too little room"
  else
    limit=$((size + 4096 + RANDOM)) script="$here/loadout/open_hub.drive" room="room enough"
  fi
  before=$failed failed=0
  # The log goes through a pipe, which the limit leaves alone.
  ( trap '' XFSZ; exec prlimit --fsize="$limit" timeout 300 "$game" --data-dir "$work/$name" "$script" ) 2>&1 |
    cat >>"$work/$name.log"
  ((PIPESTATUS[0] == 0)) || { echo "FAILED: $name ($room, $limit bytes): $(tail -n 1 "$work/$name.log")"; failed=1; }
  if [ "$room" = "room enough" ]; then
    expect_level "$work/$name" 505
  elif ! cmp -s "$saved" "$work/$name/quorvalelocal-player/ArchivesBin.Txt"; then
    echo "FAILED: $name: the archive changed on a full disk ($limit bytes)"
    failed=1
  fi
  ((failed)) && result=failed || result="old or new progress"
  failed=$((failed | before))
  filled["$room: $result"]=$((${filled["$room: $result"]:-0} + 1))
done
((rounds > 0)) && for o in "${!filled[@]}"; do echo "${filled[$o]} x full disk, $o"; done | sort -k4

# A second game on a folder in play says so and leaves it alone.
mkdir -p "$work/twice"
printf 'wait-for StartWin/Button_Start\nwait 100000\n' | "$game" --data-dir "$work/twice" - >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -e "$work/twice/prefs.json" ] || [ -e "$work/twice/.lock" ] && break; sleep 0.1; done
sleep 1
if second=$(printf 'wait-for StartWin/Button_Start\n' | timeout 60 "$game" --data-dir "$work/twice" - 2>&1); then
  echo "FAILED: twice: a second game started on the same folder"
  failed=1
elif ! grep -q "already running" <<<"$second"; then
  echo "FAILED: twice: $(tail -n 1 <<<"$second")"
  failed=1
else
  echo "done: twice"
fi
kill -0 $first 2>/dev/null || { echo "FAILED: twice: the first game stopped"; failed=1; }
kill $first 2>/dev/null
wait $first 2>/dev/null

rm -rf "$work"
exit $failed
