# Sourced by the scenarios that play kept saves: `work` holds a copy of every saved player, and
# `play DATA SCRIPT...` runs the scripts in one game on the player folder DATA, logging to
# DATA.log; a failure is reported and sets `failed`. Needs `drive` set.
work=$(mktemp -d)
# The players are kept saves, so that their texts and prices stay put while the tables are tuned.
cp -r "$(dirname "${BASH_SOURCE[0]}")/saves/." "$work/"

failed=0
play() {  # play DATA SCRIPT...
  local data=$1
  shift
  cat "$@" | "$drive" --data-dir "$data" - >>"$data.log" 2>&1 ||
    { echo "FAILED: $(basename "$data"): $(tail -n 1 "$data.log")"; failed=1; return 1; }
}
