#!/usr/bin/env bash
# One seed plays the same first chapter whatever the hour of the device clock: once where the
# day's refresh at 06:00 falls a few minutes into the campaign, once where it does not.
#   campaign_repeats.sh CAMPAIGN
set -euo pipefail
campaign=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now=$(date -u +%s)
# The time zone whose clock shows 05:50 now.
offset=$(((now - (now / 86400) * 86400 - (5 * 3600 + 50 * 60) + 86400) % 86400))
before_refresh=$(printf 'XYZ+%d:%02d' $((offset / 3600)) $((offset % 3600 / 60)))
for tz in "$before_refresh" UTC0; do
  TZ=$tz "$campaign" --seed 1 --last 105 | grep -v ' took ' >"$work/$tz" ||
    { echo "the campaign failed at $tz"; exit 1; }
done
diff "$work/$before_refresh" "$work/UTC0" || { echo "the campaign played otherwise at another hour"; exit 1; }
