#!/usr/bin/env bash
# Opens the game in a real window on a virtual X display, clicks its button, drags its card, types
# into its field and presses the back key with synthetic input, then reads the last frame back to
# see the results.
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

# At 320 by 568 pixels a design point is a pixel. The button spans (60, 110) to (260, 166).
timeout "$step_seconds" xdotool mousemove --window "$window" 160 138 click 1
wait_for tap

# The card spans (130, 430) to (190, 514); it is taken off its centre, where it shows parchment.
timeout "$step_seconds" xdotool mousemove --window "$window" 150 450 mousedown 1 \
  mousemove --window "$window" 180 470 mousemove --window "$window" 210 490 \
  mousemove --window "$window" 240 500 mouseup 1
wait_for "drag 150 450 240 500"

timeout "$step_seconds" xdotool mousemove --window "$window" 160 250 click 1
sleep 0.2
timeout "$step_seconds" xdotool type --delay 40 "Hello"
wait_for "text Hello"

timeout "$step_seconds" xdotool key Escape
wait_for back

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

# How many pixels of a box are near a colour.
count_near() {
  "$probe" "$work/shot.png" near "$@"
}

red="208 50 60"
parchment="255 246 224"
gold="224 176 64"

colour_near 80 120 "$red"
colour_near 240 500 "$parchment"
[ "$(count_near 130 430 60 84 $parchment)" -eq 0 ] || fail "the card is still drawn where it was taken"

inked=$("$probe" "$work/shot.png" differ 44 234 232 32 $parchment)
[ "$inked" -gt 50 ] || fail "the field shows no typed text ($inked pixels differ from parchment)"

# The strip spans (40, 320) to (280, 380) and clips a gold bar that reaches 40 points past each side.
colour_near 60 350 "$gold"
[ "$(count_near 40 340 240 20 $gold)" -gt 4000 ] || fail "the clipped bar is not drawn across its strip"
[ "$(count_near 0 330 40 40 $gold)" -eq 0 ] || fail "the clipped bar shows left of its strip"
[ "$(count_near 280 330 40 40 $gold)" -eq 0 ] || fail "the clipped bar shows right of its strip"

echo "window test passed"
