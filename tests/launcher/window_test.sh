#!/usr/bin/env bash
# Opens the game in a real window on a virtual X display and clicks it with the real mouse:
# the game is entered after the splash and ends cleanly when asked to. With imagemagick
# installed it also grabs the screen into window_shot.png.
# Skips (exit 77) when Xvfb or xdotool is not installed.
set -u
game=$1 drive=$2
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (apt-get install xvfb xdotool)"; exit 77; }
done
work=$(mktemp -d)
display=
for n in $(seq 90 130); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb :$display -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill $game_pid 2>/dev/null
  kill $xvfb 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done
export DISPLAY=:$display
unset SDL_VIDEODRIVER

"$game" --offline --size 540x960 --data-dir "$work/player" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 30 xdotool search --sync --name '^Kestrune$' | head -1)
[ -n "$window" ] || { echo "no window appeared"; cat "$work/game.log"; exit 1; }
sleep 1

# Real clicks on the splash, then the game enters after its two seconds and ends cleanly on
# the signal a desktop sends when the player logs out.
xdotool mousemove --window "$window" 270 480 click 1
# A loaded machine or a sanitizer build can take longer than the splash's two seconds.
for _ in $(seq 200); do grep -q "Hot GameStart" "$work/game.log" && break; sleep 0.1; done
if ! grep -q "Hot GameStart" "$work/game.log"; then
  echo "the game was not entered after the splash"
  cat "$work/game.log"
  exit 1
fi
if command -v import >/dev/null; then import -window root "$PWD/window_shot.png" && echo "wrote $PWD/window_shot.png"; fi

kill -TERM $game_pid
for _ in $(seq 100); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $game_pid 2>/dev/null; then
  echo "the game did not end on SIGTERM"
  exit 1
fi
wait $game_pid
rc=$?
game_pid=
[ $rc -eq 0 ] || { echo "the game exited with $rc"; cat "$work/game.log"; exit 1; }
echo "the window showed the splash, entered the game and closed cleanly"
