#!/usr/bin/env bash
# Every program finds its packed data beside itself, whatever folder it is started from.
#   any_folder.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
cd "$elsewhere"
printf 'wait-for StartWin/Button_Start 30\n' | "$build/kestrune-drive" --data-dir "$elsewhere/player" - >drive.log 2>&1 ||
  { tail -n 3 drive.log; exit 1; }
"$build/kestrune-campaign" --measure --last 101 >measure.log 2>&1 || { tail -n 3 measure.log; exit 1; }
"$build/kestrune-bench" --benchmark_filter='BM_LoadAllTables/bundle' --benchmark_min_time=0.01 >bench.log 2>&1 ||
  { tail -n 3 bench.log; exit 1; }
echo "all found their data from $elsewhere"
