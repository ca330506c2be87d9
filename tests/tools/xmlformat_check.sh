#!/usr/bin/env bash
# The format check fails on a layout that loses its indentation halfway, naming file and line,
# and passes once make format's formatter has run over it.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/win.xml" <<'XML'
<template>
  <node name="Win">
    <node name="Ship">
<rect size="240 240"/>
    </node>
  </node>
</template>
XML
out=$("$tool" --check "$dir/win.xml" 2>&1) && { echo "check passed a badly indented layout"; exit 1; }
[ "$out" = "$dir/win.xml:4: not formatted (make format)" ] || { echo "unexpected report: $out"; exit 1; }
"$tool" "$dir/win.xml" && "$tool" --check "$dir/win.xml" || { echo "check fails after formatting"; exit 1; }
grep -q '^      <rect size="240 240"/>$' "$dir/win.xml" || { echo "not re-indented:"; cat "$dir/win.xml"; exit 1; }
