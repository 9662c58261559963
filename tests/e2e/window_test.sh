#!/usr/bin/env bash
# Opens the game in a real window on a virtual X display, clicks its button, drags on the table and
# types into its field with synthetic input, then reads the last frame back to see the results.
#   window_test.sh PATH/TO/solitaire PATH/TO/pixel_probe
set -euo pipefail

program=$1
probe=$2
step_seconds=10

for tool in Xvfb xdotool timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: ./tools/setup installs it"
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program output"; cat "$work/out" 2>/dev/null || true
  echo "--- program errors"; cat "$work/err" 2>/dev/null || true
  exit 1
}

# Waits until the program has printed a line matching a pattern.
wait_for() {
  local pattern=$1
  for _ in $(seq 1 $((step_seconds * 10))); do
    grep -qx -- "$pattern" "$work/out" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the program never said '$pattern'"
}

# Xvfb picks a free display number itself and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 $((step_seconds * 10))); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

"$program" --size 320x568 --shot-on-exit "$work/shot.png" >"$work/out" 2>"$work/err" &
app_pid=$!
wait_for ready
window=$(timeout "$step_seconds" xdotool search --sync --onlyvisible --name '^Quorvane Solitaire$' | head -1) ||
  fail "no window appeared"
sleep 0.3

# At 320 by 568 pixels a design point is a pixel: the button's centre is at (160, 170).
timeout "$step_seconds" xdotool mousemove --window "$window" 160 170 click 1
wait_for tap

timeout "$step_seconds" xdotool mousemove --window "$window" 100 450 mousedown 1 \
  mousemove --window "$window" 150 470 mousemove --window "$window" 200 500 mouseup 1
wait_for "drag 100 450 200 500"

timeout "$step_seconds" xdotool mousemove --window "$window" 160 300 type --delay 40 "Hello"
wait_for "text Hello"

kill -TERM "$app_pid"
timeout "$step_seconds" tail --pid="$app_pid" -f /dev/null || fail "the program did not exit"
wait "$app_pid" || fail "the program exited with $?"
app_pid=""
wait_for exit
[ -s "$work/shot.png" ] || fail "no screenshot was written"

colour_near() {
  local x=$1 y=$2 expected=$3
  local got
  got=$("$probe" "$work/shot.png" at "$x" "$y")
  read -r r g b <<<"$got"
  read -r er eg eb <<<"$expected"
  for pair in "$r $er" "$g $eg" "$b $eb"; do
    read -r have want <<<"$pair"
    [ $((have > want ? have - want : want - have)) -le 24 ] || fail "pixel ($x, $y) is $got, not $expected"
  done
}

colour_near 70 150 "198 40 40"
colour_near 200 500 "21 101 192"
inked=$("$probe" "$work/shot.png" differ 44 284 232 32 255 255 255)
[ "$inked" -gt 50 ] || fail "the field shows no typed text ($inked pixels differ from paper)"

echo "window test passed"
