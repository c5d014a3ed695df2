#!/usr/bin/env bash
# Key to picture: how long a child waits between a key or a click and the finished screen, in
# the real program on an X server, on a bare server and under openbox, against a plain Qt window
# that swaps a whole page on a key, in the same run.
#
#   bench/app/ui/key_to_picture.sh BUILD_DIR [SESSIONS]
#
# Each session is fresh: a new home with a player of a thousand games (bench/progress_fixture),
# the anchor played, then the trainer played through bench/app/ui/keypicture_trainer.txt. An
# action's first time in a session is its cold figure, its later times warm; min / median / max
# are over the sessions (default 5). Needs Xvfb and openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [SESSIONS]}" && pwd)
sessions=${2:-5}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

display=:$(( 200 + RANDOM % 200 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

for wm in bare openbox; do
  if [ "$wm" = openbox ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi
  for s in $(seq "$sessions"); do
    home=$work/home-$wm-$s
    mkdir -p "$home"
    HOME=$home "$build/bench/progress_fixture"
    for side in anchor trainer; do
      if [ $side = anchor ]; then program=$build/bench/page_swap_window; else program=$build/bin/trainer; fi
      # No pipe: the program keeps our output open until it ends.
      if ! HOME=$home timeout 300 "$build/bench/keypicture" "$here/keypicture_$side.txt" -- \
          "$program" > "$work/$side-$wm-$s.txt" 2> "$work/$side-$wm-$s.err"; then
        echo "key to picture: the $side's session $s ($wm) failed:" >&2
        grep -v '^QStandardPaths' "$work/$side-$wm-$s.err" | tail -n 5 >&2
      fi
    done
  done
done
python3 "$here/key_to_picture.py" "$work"
