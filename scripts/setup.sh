#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, when missing.
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev
  cmake ninja-build
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev
  qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n
  libbenchmark-dev libmuparser-dev
  xvfb xdotool imagemagick x11-utils tesseract-ocr openbox valgrind poppler-utils
  fonts-dejavu-core
  clang-format
  dpkg-dev desktop-file-utils appstream man-db
  at-spi2-core dbus-bin dbus-daemon python3-pyatspi gir1.2-atspi-2.0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "setup: these Debian packages are missing and cannot be installed without root rights:" >&2
  echo "  ${missing[*]}" >&2
  echo "setup: install them (apt-get install ${missing[*]}) or run this script as root." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
