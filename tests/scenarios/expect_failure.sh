#!/usr/bin/env bash
# Runs a drive script that must fail and checks that the driver names the line and the reason
# given on the script's first line ("# error: LINE: TEXT").
set -u
drive=$1 script=$2
want=$(sed -n '1s/^# error: //p' "$script")
[ -n "$want" ] || { echo "$script: first line must be '# error: LINE: TEXT'"; exit 2; }
out=$("$drive" "$script" 2>&1 >/dev/null)
rc=$?
if [ $rc -eq 0 ]; then
  echo "$script: passed, but should fail with: $want"
  exit 1
fi
if ! grep -qF -- "$script:$want" <<<"$out"; then
  echo "$script: expected '$script:$want' in:"
  echo "$out"
  exit 1
fi
echo "failed as it should: $script:$want"
