#!/usr/bin/env bash
# Compares two folders of pictures taken by shots.sh, pixel by pixel, and lists the pictures
# that differ with the number of pixels changed; a difference picture of each lands beside
# the second folder's picture as NAME.diff.png. Fails when any picture differs or is missing.
#   compare.sh BEFORE AFTER
set -u
before=$1 after=$2
command -v compare >/dev/null || { echo "compare.sh needs ImageMagick's compare" >&2; exit 2; }
differ=0
while IFS= read -r -d '' old; do
  rel=${old#"$before"/}
  new=$after/$rel
  if [ ! -f "$new" ]; then
    echo "missing: $rel"
    differ=1
    continue
  fi
  pixels=$(compare -metric AE "$old" "$new" "${new%.png}.diff.png" 2>&1 >/dev/null)
  if [ "$pixels" != 0 ]; then
    echo "differs: $rel ($pixels pixels)"
    differ=1
  else
    rm -f "${new%.png}.diff.png"
  fi
done < <(find "$before" -name '*.png' ! -name '*.diff.png' -print0 | sort -z)
exit $differ
