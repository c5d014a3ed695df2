#!/usr/bin/env bash
# Installs what is missing, builds the trainer and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja
cmake --build "$build" --parallel --target trainer interface_dat
exec "$build/bin/trainer" "$@"
