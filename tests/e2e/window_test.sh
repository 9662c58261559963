#!/usr/bin/env bash
# Opens the real game in a window on a virtual X display with a new profile and the embedded server,
# plays as a guest and comes back to the login screen with synthetic clicks and keys, then closes the
# window. What the window shows is read off the display and held against the robot's frames of the
# same screens, which also says where each widget is: at 320 by 568 pixels a point is a pixel.
#   window_test.sh PATH/TO/solitaire PATH/TO/solitaire-robot PATH/TO/pixel_probe
set -euo pipefail

program=$1
robot=$2
probe=$3
step_seconds=30
# Pixels of a compared box that may differ from the robot's frame (edges, a glint passing by).
allowed_differ=40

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
  echo "--- game output"; cat "$work/out" 2>/dev/null || true
  echo "--- game log"; cat "$work/err" 2>/dev/null || true
  [ -s "$work/grab.png" ] && cp "$work/grab.png" "${TMPDIR:-/tmp}/window_test_last.png" &&
    echo "--- the last frame read is in ${TMPDIR:-/tmp}/window_test_last.png"
  exit 1
}

# The box "X Y W H" of a widget, by field name, from one line of the robot's look.
box_of() {
  local name=$1 look=$2 found
  found=$(grep -o "\"name\":\"$name\",\"class\":\"[A-Za-z]*\",\"text\":\"[^\"]*\",\"x\":[0-9.]*,\"y\":[0-9.]*,\"width\":[0-9.]*,\"height\":[0-9.]*" <<<"$look" | head -1) ||
    fail "the robot sees no $name"
  sed -E 's/.*"x":([0-9]+)[0-9.]*,"y":([0-9]+)[0-9.]*,"width":([0-9]+)[0-9.]*,"height":([0-9]+)[0-9.]*/\1 \2 \3 \4/' <<<"$found"
}

# The robot goes the same way offscreen first: where the widgets are, and how each screen looks.
robot_out=$(printf '%s\n' "wait 3" "look" "shot $work/login.png" "tap skipButton" "wait 2" "look" \
  "shot $work/newgame.png" "back" "wait 2" "look" "shot $work/back.png" "quit" |
  timeout 120 "$robot" --data "$work/robot" --size 320x568 2>"$work/robot.log") ||
  { cat "$work/robot.log"; fail "the robot did not go through the login screen"; }
login_look=$(sed -n 2p <<<"$robot_out")
newgame_look=$(sed -n 6p <<<"$robot_out")
back_look=$(sed -n 10p <<<"$robot_out")
grep -q '"screen":"login"' <<<"$login_look" || fail "the robot did not reach the login screen: $login_look"
grep -q '"screen":"newgame"' <<<"$newgame_look" || fail "the robot did not reach the new-game screen"
grep -q '"screen":"login"' <<<"$back_look" || fail "the robot did not come back to the login screen"
read -r gx gy gw gh <<<"$(box_of skipButton "$login_look")"
read -r tx ty tw th <<<"$(box_of titleLabel "$login_look")"
read -r rx ry rw rh <<<"$(box_of randomMatchupButton "$newgame_look")"
read -r nx ny nw nh <<<"$(box_of topLabel "$newgame_look")"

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

"$program" --data "$work/game" --size 320x568 >"$work/out" 2>"$work/err" &
app_pid=$!
window=$(timeout "$step_seconds" xdotool search --sync --onlyvisible --name '^Quorvane Solitaire' | head -1) ||
  fail "no window appeared"

# How many pixels of a box the window shows otherwise than the robot's frame.
differing() {
  local reference=$1 x=$2 y=$3 w=$4 h=$5
  "$probe" grab "$window" "$work/grab.png" || return 1
  "$probe" "$work/grab.png" compare "$reference" "$x" "$y" "$w" "$h"
}

# Waits until every box "REFERENCE X Y W H" shows as in the robot's frame.
wait_shows() {
  local what=$1
  shift
  local count
  for _ in $(seq 1 $((step_seconds * 5))); do
    local all=yes
    for region in "$@"; do
      read -r reference x y w h <<<"$region"
      count=$(differing "$reference" "$x" "$y" "$w" "$h") || count=999999
      [ "$count" -le "$allowed_differ" ] || { all=no; break; }
    done
    [ "$all" = yes ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended while waiting for $what"
    sleep 0.2
  done
  fail "$what never showed ($count pixels of a box differ from the robot's frame)"
}

wait_shows "the login screen" "$work/login.png $gx $gy $gw $gh" "$work/login.png $tx $ty $tw $th"

timeout "$step_seconds" xdotool mousemove --window "$window" $((gx + gw / 2)) $((gy + gh / 2)) click 1
wait_shows "the new-game screen" "$work/newgame.png $rx $ry $rw $rh" "$work/newgame.png $nx $ny $nw $nh"

# Its buttons are green: a pixel inside the random-opponent button, clear of its caption.
read -r r g b <<<"$("$probe" "$work/grab.png" at $((rx + 6)) $((ry + rh / 2)))"
[ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ] || fail "the random-opponent button is not green ($r $g $b)"

# Escape is the back key.
timeout "$step_seconds" xdotool key --window "$window" Escape
wait_shows "the login screen again" "$work/back.png $tx $ty $tw $th"
[ "$(differing "$work/newgame.png" "$nx" "$ny" "$nw" "$nh")" -gt "$allowed_differ" ] ||
  fail "the new-game screen's title still shows after the back key"

# The window system's close (xdotool windowclose) destroys the window under the game; a terminal's
# SIGTERM closes it the way the window's close button does.
kill -TERM "$app_pid"
timeout "$step_seconds" tail --pid="$app_pid" -f /dev/null || fail "the game did not end on SIGTERM"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status"
if grep -E '\[(ERROR|WARN)' "$work/out" "$work/err"; then
  fail "the game logged warnings or errors"
fi

echo "window test passed"
