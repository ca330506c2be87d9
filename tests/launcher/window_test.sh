#!/usr/bin/env bash
# Opens the game in a real window on a virtual X display and clicks it with the real mouse:
# the count button answers, and the title bar's close button ends the game cleanly. With
# imagemagick installed it also grabs the screen into window_shot.png.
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

# Where the buttons are, from the driver's tree of the same screen.
tree=$(echo tree | "$drive" --size 540x960 - 2>/dev/null)
at() { grep -m1 -E "^ *$1 @" <<<"$tree" | sed -E 's/.*@([0-9]+),([0-9]+).*/\1 \2/'; }
count_at=$(at Btn_Count) close_at=$(at Btn_Close)
[ -n "$count_at" ] && [ -n "$close_at" ] || { echo "no buttons in the tree:"; echo "$tree"; exit 1; }

"$game" --offline --size 540x960 --data-dir "$work/player" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 30 xdotool search --sync --name '^Kestrune$' | head -1)
[ -n "$window" ] || { echo "no window appeared"; cat "$work/game.log"; exit 1; }
sleep 1

# Canvas units to window pixels: the 540 x 960 window shows the canvas at half size, y down.
click() {
  xdotool mousemove --window "$window" $(($1 / 2)) $((960 - $2 / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}
click $count_at
click $count_at
if ! grep -q "count 2" "$work/game.log"; then
  echo "the count button did not answer two real clicks"
  cat "$work/game.log"
  exit 1
fi
if command -v import >/dev/null; then import -window root "$PWD/window_shot.png" && echo "wrote $PWD/window_shot.png"; fi

click $close_at  # the title bar's close button
for _ in $(seq 100); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $game_pid 2>/dev/null; then
  echo "the close button did not end the game"
  exit 1
fi
wait $game_pid
rc=$?
game_pid=
[ $rc -eq 0 ] || { echo "the game exited with $rc"; cat "$work/game.log"; exit 1; }
echo "the window answered real clicks and closed cleanly"
