#!/usr/bin/env bash
# Installs the trainer into a temporary prefix, makes it read-only, and runs the installed copy as
# an ordinary user with an empty home: it must start, build every screen, and write nothing into
# its own folder. The media module lies beside the program, loads, and is the only part that
# needs Qt's multimedia, which the program loads only when it plays something.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build}")
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
mkdir -p "$home" "$work/run" && chmod 700 "$work/run"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/trainer lib/trainer/trainer lib/trainer/trainer_media.so lib/trainer/interface.dat \
         share/applications/trainer.desktop share/icons/hicolor/256x256/apps/trainer.png \
         share/man/man1/trainer.1.gz bin/trainer-pakdat bin/trainer-skinview lib/trainer/pakdat \
         lib/trainer/skinview; do
  [ -e "$prefix/$f" ] || { echo "install: missing $f"; exit 1; }
done
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$metainfo"; exit 1; }
desktop-file-validate "$prefix/share/applications/trainer.desktop"
if ldd "$prefix/lib/trainer/trainer" | grep -q 'libQt6Multimedia'; then
  echo "install: the program links Qt's multimedia, which only its media module may load"
  exit 1
fi
if ldd "$prefix/lib/trainer/trainer_media.so" | grep -q 'not found'; then
  echo "install: the media module cannot load:"
  ldd "$prefix/lib/trainer/trainer_media.so" | grep 'not found'
  exit 1
fi
chmod -R a-w "$prefix"
before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)

# Root may write anywhere, so the check runs as an unprivileged user when it can.
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  chmod 755 "$work" && chown -R nobody "$home" "$work/run"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
    QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu LC_ALL=C.UTF-8 \
    "${as_user[@]}" "$prefix/bin/trainer" --screenshots "$home/shots"
for s in main task1 task2 task3 task4; do
  [ -s "$home/shots/$s.png" ] || { echo "install: the installed trainer made no $s.png"; exit 1; }
done
# The author's tools of the installed copy: the archive checks out and its menu builds whole.
env -i PATH=/usr/bin:/bin HOME="$home" "${as_user[@]}" "$prefix/bin/trainer-pakdat" verify \
    "$prefix/lib/trainer/interface.dat" >/dev/null ||
  { echo "install: trainer-pakdat does not verify the installed archive"; exit 1; }
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
    QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu LC_ALL=C.UTF-8 "${as_user[@]}" \
    "$prefix/bin/trainer-skinview" struct_main.txt --archive "$prefix/lib/trainer/interface.dat" \
    -o "$home/main-skinview.png" >/dev/null 2>&1 ||
  { echo "install: trainer-skinview does not build the installed menu"; exit 1; }
[ -s "$home/main-skinview.png" ] || { echo "install: trainer-skinview saved no picture"; exit 1; }
after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || { echo "install: the installed trainer wrote into its own folder"; exit 1; }
echo "install: the installed trainer runs from a read-only folder with an empty home"
