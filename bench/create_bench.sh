#!/usr/bin/env bash
# Times CREATE on a news file of 100,000 blocks against copying the same output bytes with cat,
# and measures CREATE's peak memory on a single 1 GiB line and on 1,000,000 blocks.
# Usage: bench/create_bench.sh   (builds the program in Release under build-release if needed)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-release"
BINARY="$BUILD/tidewell"
WORK="$ROOT/bench/work"
CLOSING_PAUSE_NS=100000000 # CREATE waits 100 ms after closing its files, as specified
RUNS=3

if [[ ! -x "$BINARY" || -n "$(find "$ROOT/src" -newer "$BINARY" -name '*.cpp' -o -newer "$BINARY" -name '*.h' | head -1)" ]]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTIDEWELL_TESTS=OFF >/dev/null
  cmake --build "$BUILD" -j2 --target tidewell >/dev/null
fi
if [[ ! -x /usr/bin/time ]]; then
  echo "needs /usr/bin/time (Debian package \"time\")" >&2
  exit 1
fi

rm -rf "$WORK"
mkdir -p "$WORK"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
printf '10\r\n13\r\nnews.ans\r\nnews.asc\r\nbench.log\r\n\r\n\r\n\r\n\r\n\r\n' >Tidewell.cfg

# A news file of N blocks: a subject and nine text lines of ordinary length, CR LF ends.
make_blocks() {
  awk -v blocks="$1" 'BEGIN {
    for (b = 1; b <= blocks; b++) {
      printf "News of the week, number %d: what is new on the board\r\n", b
      for (l = 1; l <= 9; l++)
        printf "Line %d of block %d: the file areas and doors were brought up to date\r\n", l, b
    }
  }' >Tidewell.txt
}

now_ns() { date +%s%N; }

# Best of RUNS wall times, in nanoseconds, of the command given.
best_of() {
  local best="" start elapsed
  for ((run = 0; run < RUNS; run++)); do
    start=$(now_ns)
    "$@"
    elapsed=$(($(now_ns) - start))
    if [[ -z "$best" || "$elapsed" -lt "$best" ]]; then best=$elapsed; fi
  done
  echo "$best"
}

create() { "$BINARY" CREATE >/dev/null; }
copy_output() {
  cat news.ans >copy.ans
  cat news.asc >copy.asc
}

peak_kib() {
  /usr/bin/time -v "$BINARY" CREATE 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}

ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }

echo "== Speed: 100,000 blocks"
make_blocks 100000
create # the output files exist before the timed runs, as on a board that recompiles its news
input_bytes=$(stat -c %s Tidewell.txt)
output_bytes=$(($(stat -c %s news.ans) + $(stat -c %s news.asc)))
create_ns=$(($(best_of create) - CLOSING_PAUSE_NS))
copy_ns=$(best_of copy_output)
echo "news file ${input_bytes} bytes, screens ${output_bytes} bytes (best of $RUNS runs)"
echo "CREATE (less its 100 ms pause): $(ms "$create_ns") ms"
echo "cat of the same output bytes:   $(ms "$copy_ns") ms"
echo "ratio: $(awk -v a="$create_ns" -v b="$copy_ns" 'BEGIN { printf "%.2f", a / b }') (target: at most 1.5)"
rm -f Tidewell.txt news.ans news.asc copy.ans copy.asc

echo "== Peak memory"
head -c 1073741824 /dev/zero | tr '\0' 'x' >Tidewell.txt
echo "single 1 GiB line:  $(peak_kib) KiB"
rm -f Tidewell.txt news.ans news.asc
make_blocks 1000000
echo "1,000,000 blocks:   $(peak_kib) KiB (target: the same, under 16384)"
rm -f Tidewell.txt news.ans news.asc
