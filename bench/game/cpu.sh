#!/usr/bin/env bash
# How much of one core the falling-examples game takes while it runs in a real X11 window.
#
#   bench/game/cpu.sh BUILD_DIR [SECONDS [RUNS]]
#
# RUNS times (3): starts the trainer under its own Xvfb, opens exercise 4 with the key 4 of the
# main menu, lets the game settle for 2 s and reads the CPU time the process used over SECONDS
# (60). The clock ticks at 100 Hz, so over 60 s one tick is 0.017 % of a core. Prints each run
# and their median.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS [RUNS]]}" && pwd)
seconds=${2:-60}
runs=${3:-3}
tmp=$(mktemp -d)
xvfb_pid=
app_pid=
stop() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  app_pid=
  xvfb_pid=
}
cleanup() {
  stop
  rm -rf "$tmp"
}
trap cleanup EXIT

find_window() { xdotool search --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n1; }
ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)

# One run: prints the share of one core in per cent.
measure() {
  local run=$tmp/run$1
  mkdir -p "$run"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$run/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do grep -q '^[0-9]' "$run/display" && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$run/display")"

  HOME=$run XDG_STATE_HOME=$run/state XDG_CONFIG_HOME=$run/config QT_QPA_PLATFORM=xcb \
    "$build/bin/trainer" >/dev/null 2>&1 &
  app_pid=$!

  local menu= game=
  for _ in $(seq 100); do menu=$(find_window '^Тренажёр') && [ -n "$menu" ] && break; sleep 0.1; done
  [ -n "$menu" ] || { echo "the main menu did not open" >&2; exit 1; }
  xdotool windowfocus "$menu"
  sleep 0.3
  xdotool key 4
  for _ in $(seq 100); do game=$(find_window 'в уме') && [ -n "$game" ] && break; sleep 0.1; done
  [ -n "$game" ] || { echo "exercise 4 did not open" >&2; exit 1; }
  sleep 2

  local t0 t1
  t0=$(ticks)
  sleep "$seconds"
  t1=$(ticks)
  stop
  awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f\n", 100 * t / hz / s }'
}

results=()
for i in $(seq "$runs"); do
  # Not in a subshell, so that the trap still knows the processes to stop.
  measure "$i" >"$tmp/share"
  share=$(cat "$tmp/share")
  echo "run $i: $share % of one core over $seconds s"
  results+=("$share")
done
printf '%s\n' "${results[@]}" | sort -g | awk -v s="$seconds" -v n="$runs" '
  { v[NR] = $1 }
  END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "exercise 4 running: median %.2f %% of one core [%.2f-%.2f], %d runs over %d s (target <= 1 %%): %s\n",
      m, v[1], v[NR], n, s, (m <= 1 ? "met" : "not met")
  }'
