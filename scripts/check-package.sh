#!/usr/bin/env bash
# Builds the Debian package of the trainer, installs it as apt would on a school's computer, runs
# the installed program as an ordinary user, and removes it again: nothing of it may be left.
# Needs root (it installs into /usr); CI runs it as root.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build}")
[ "$(id -u)" -eq 0 ] || { echo "package: needs root to install the package"; exit 1; }
if dpkg-query -W -f='${Status}' trainer 2>/dev/null | grep -q 'install ok installed'; then
  echo "package: a trainer package is installed already; remove it first"; exit 1
fi

rm -f "$build"/trainer_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/trainer_*.deb)
echo "package: built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -I "$deb" | sed -n 's/^ \(Depends\|Recommends\):/package: \1:/p'
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort > "$build/package-files.txt"

work=$(mktemp -d)
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q trainer >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends "$deb" >/dev/null
for f in /usr/bin/trainer /usr/lib/trainer/trainer /usr/lib/trainer/trainer_media.so \
         /usr/lib/trainer/interface.dat /usr/share/applications/trainer.desktop \
         /usr/share/man/man1/trainer.1.gz /usr/share/icons/hicolor/256x256/apps/trainer.png \
         /usr/bin/trainer-pakdat /usr/bin/trainer-skinview; do
  [ -e "$f" ] || { echo "package: the package installed no $f"; exit 1; }
done
metainfo=$(ls /usr/share/metainfo/*.metainfo.xml | xargs grep -l '<binary>trainer</binary>')
appstreamcli validate --no-net "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$metainfo"; exit 1; }
desktop-file-validate /usr/share/applications/trainer.desktop
man -l /usr/share/man/man1/trainer.1.gz >/dev/null 2>&1 || { echo "package: the manual page does not read"; exit 1; }

version=$(env -i PATH=/usr/bin:/bin trainer --version)
[ "$version" = "trainer $(dpkg-deb -f "$deb" Version)" ] ||
  { echo "package: trainer --version says \"$version\""; exit 1; }
echo "package: the installed program says \"$version\""

# An ordinary user with an empty home, as on a pupil's login.
home=$work/home
mkdir -p "$home" "$work/run" && chmod 700 "$work/run" && chmod 755 "$work"
chown -R nobody "$home" "$work/run"
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
    LC_ALL=C.UTF-8 setpriv --reuid=nobody --regid=nogroup --clear-groups \
    trainer --worksheet 1 --level 3 --count 10 --answers --pdf "$home/sheet.pdf"
[ -s "$home/sheet.pdf" ] || { echo "package: the installed trainer wrote no worksheet"; exit 1; }
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
    LC_ALL=C.UTF-8 setpriv --reuid=nobody --regid=nogroup --clear-groups \
    trainer --screenshots "$home/shots"
[ -s "$home/shots/main.png" ] || { echo "package: the installed trainer made no pictures"; exit 1; }

apt-get purge -y -q trainer >/dev/null
left=$(while read -r f; do if [ -e "$f" ] || [ -L "$f" ]; then echo "$f"; fi; done < "$build/package-files.txt")
[ -z "$left" ] || { echo "package: removing the package left:"; echo "$left"; exit 1; }
[ ! -e /usr/lib/trainer ] || { echo "package: removing the package left /usr/lib/trainer"; exit 1; }
echo "package: installs with its dependencies, runs as an ordinary user and removes cleanly"
