#!/usr/bin/env bash
# Every benchmark in one run, each figure beside its target: CREATE against a plain copy of the
# same bytes and its peak memory on huge inputs (create_bench.sh), CREATE against dd on its own
# screens (create_dd_bench.sh), CHECK's speed and memory (check_bench.sh), VIEW against iconv, its
# memory on any input, 1,000 pictures against 100 and one against ansilove (view_bench.sh), the
# processor share while waiting for a key and in the screen saver (idle_cpu.sh), and the bytes
# sent to the terminal for one menu step in CONFIG (menu_step_bytes.py). Builds in Release under build-release.
# Usage: bench/run_all.sh [seconds of idle measurement, default 10]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-release"
seconds=${1:-10}

# The build's own messages only when it fails.
mkdir -p "$BUILD"
if ! { cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTIDEWELL_BENCH=ON &&
  cmake --build "$BUILD" -j2 --target tidewell bench_saver_cpu; } >"$BUILD/build.log" 2>&1; then
  cat "$BUILD/build.log" >&2
  exit 1
fi

echo "# CREATE: speed against cat, peak memory"
"$ROOT/bench/create_bench.sh"
echo
echo "# VIEW: speed against iconv, peak memory, pictures"
"$ROOT/bench/view_bench.sh"
echo
echo "# CREATE against dd bs=1M, replacing its screens (target: at most 1.00)"
"$ROOT/bench/create_dd_bench.sh"
echo
echo "# CHECK: speed and memory"
"$ROOT/bench/check_bench.sh"
echo
echo "# Waiting for a key (target: under 2% of one core)"
"$ROOT/bench/idle_cpu.sh" "$BUILD/tidewell" "$seconds"
echo
echo "# Terminal output for one menu step in CONFIG (target: the changed cells only)"
python3 "$ROOT/bench/menu_step_bytes.py" "$BUILD/tidewell"
