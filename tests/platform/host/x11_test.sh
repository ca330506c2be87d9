#!/usr/bin/env bash
# Runs the platform tests that need a real X11 display under a virtual one.
# Skips (exit 77) when Xvfb or xwd is not installed.
set -u
tests=$1
for tool in Xvfb xwd; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (apt-get install xvfb x11-apps)"; exit 77; }
done
display=
for n in $(seq 131 170); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb :$display -screen 0 320x240x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done
DISPLAY=:$display SDL_VIDEODRIVER=x11 "$tests" --gtest_filter='WindowPart.*'
