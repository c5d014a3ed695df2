#!/usr/bin/env bash
# Builds the fuzz targets with clang, ASan and UBSan, and runs each for SECONDS (default 60),
# the structure target for STRUCTURE_SECONDS if set. Each starts from its seed corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$here/build-fuzz}")
seconds=${1:-60}
bash "$here/scripts/setup.sh"
CXX=clang++ CC=clang cmake -S "$here" -B "$build" -G Ninja -DTRAINER_FUZZ=ON -DTRAINER_SANITIZE=ON -DTRAINER_BENCH=OFF
cmake --build "$build" --parallel
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen
status=0
for fuzzer in "$build"/fuzz/*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=$(cat "$build/fuzz/$name.corpus" 2>/dev/null || true)
  work=$(mktemp -d)
  # The structure target found its overflows only after minutes: it gets longer.
  time=$seconds
  [ "$name" = fuzz_structure ] && time=${STRUCTURE_SECONDS:-$seconds}
  echo "fuzz: $name for ${time}s"
  # An input that runs for more than two minutes is a hang, reported like a crash.
  if ! (cd "$work" && "$fuzzer" -max_total_time="$time" -timeout=120 -print_final_stats=0 "$work" $corpus >"$work/log" 2>&1); then
    echo "fuzz: $name FAILED"; tail -n 40 "$work/log"; status=1
    # Keep the input that failed, to replay it: FUZZER FILE runs that one input.
    mkdir -p "$build/fuzz-findings"
    cp "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-* "$build/fuzz-findings/" 2>/dev/null &&
      echo "fuzz: the failing input is kept in $build/fuzz-findings/"
  else
    tail -n 2 "$work/log"
  fi
  rm -rf "$work"
done
exit $status
