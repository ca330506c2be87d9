#!/usr/bin/env bash
# One seed plays the same first chapter, tap for tap, whatever the hour of the device clock:
# once where the day's refresh at 06:00 falls a few minutes into the campaign, once where it
# does not. The two play at once, so each runs beside another process as on a busy machine.
#   campaign_repeats.sh CAMPAIGN
set -euo pipefail
campaign=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now=$(date -u +%s)
# The time zone whose clock shows 05:50 now.
offset=$(((now - (now / 86400) * 86400 - (5 * 3600 + 50 * 60) + 86400) % 86400))
before_refresh=$(printf 'XYZ+%d:%02d' $((offset / 3600)) $((offset % 3600 / 60)))
zones=("$before_refresh" UTC0)
for i in 0 1; do
  TZ=${zones[i]} CAMPAIGN_TRACE=1 "$campaign" --seed 1 --last 105 >"$work/out$i" 2>"$work/trace$i" &
done
for i in 0 1; do
  wait -n || { echo "a campaign failed"; cat "$work/out0" "$work/out1"; exit 1; }
done
for i in 0 1; do
  grep -v ' took ' "$work/out$i" >"$work/lines$i"
  # The player's taps, the refusals it read and the tutorial's lines it saw.
  grep -E '^(tap |refused: |says: )' "$work/trace$i" >"$work/taps$i" || true
done
diff "$work/taps0" "$work/taps1" | head -20 || true
cmp -s "$work/taps0" "$work/taps1" || { echo "the player tapped otherwise at another hour"; exit 1; }
diff "$work/lines0" "$work/lines1" || { echo "the campaign played otherwise at another hour"; exit 1; }
