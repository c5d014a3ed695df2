#!/usr/bin/env bash
# How much of one core the falling-examples game takes while it runs in a real X11 window.
#
#   bench/game/cpu.sh BUILD_DIR [SECONDS]
#
# Starts the trainer under its own Xvfb, opens exercise 4 with the key 4 of the main menu,
# lets the game settle for 2 s and prints the CPU time the process used over SECONDS (10).
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-10}
tmp=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do grep -q '^[0-9]' "$tmp/display" && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"

HOME=$tmp XDG_STATE_HOME=$tmp/state XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=xcb \
  "$build/bin/trainer" >/dev/null 2>&1 &
app_pid=$!

find_window() { xdotool search --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n1; }
menu=
for _ in $(seq 100); do menu=$(find_window '^Тренажёр') && [ -n "$menu" ] && break; sleep 0.1; done
[ -n "$menu" ] || { echo "the main menu did not open" >&2; exit 1; }
xdotool windowfocus "$menu"
sleep 0.3
xdotool key 4
game=
for _ in $(seq 100); do game=$(find_window 'в уме') && [ -n "$game" ] && break; sleep 0.1; done
[ -n "$game" ] || { echo "exercise 4 did not open" >&2; exit 1; }
sleep 2

ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "exercise 4 running: %.2f %% of one core over %d s (target < 2 %%)\n", 100 * t / hz / s, s }'
