#!/usr/bin/env bash
# The program's accessibility tree read through the real AT-SPI bus: an X server (Xvfb), a
# session bus of its own (dbus-run-session) with the accessibility bus started on it, and the
# trainer with Qt's bridge switched on. Exits 77 (skipped) where one of these cannot be had.
#
#   tst_accessibility.sh TRAINER
set -uo pipefail

trainer=${1:?usage: $0 TRAINER}
here=$(cd "$(dirname "$0")" && pwd)
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
skip() {
  echo "skipped: $1"
  exit 77
}
command -v Xvfb >/dev/null || skip "no Xvfb"
command -v dbus-run-session >/dev/null || skip "no dbus-run-session"
[ -n "$launcher" ] || skip "no at-spi-bus-launcher (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no python3-pyatspi"

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

: >"$tmp/display"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 9>"$tmp/display" \
  >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  grep -q '^[0-9][0-9]*$' "$tmp/display" && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$tmp/display" || skip "Xvfb does not start: $(tail -n 3 "$tmp/xvfb.log")"

mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME \
  QT_ACCESSIBILITY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS GTK_THEME
export DISPLAY=":$(head -n1 "$tmp/display")" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share \
  XDG_CACHE_HOME=$tmp/home/.cache XDG_STATE_HOME=$tmp/home/.local/state \
  XDG_RUNTIME_DIR=$tmp/runtime LC_ALL=C.UTF-8 NO_AT_BRIDGE=1

# The launcher puts the accessibility bus on the session bus; the registry starts on demand.
timeout --kill-after=5 100 dbus-run-session -- bash -c '
  "$1" --launch-immediately >"$4/launcher.log" 2>&1 &
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  /usr/bin/python3 "$2" "$3"
' _ "$launcher" "$here/tst_accessibility.py" "$trainer" "$tmp"
