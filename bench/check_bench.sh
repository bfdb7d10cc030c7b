#!/usr/bin/env bash
# CHECK's processor time in MB of news a second on a news file of 200,000 blocks (median of 5),
# and its peak memory on a small news file, a large one, one 256 MiB line, 4,000,000 tabs and a
# news file that never ends (read until the report's reader, head -n 1, goes).
# Usage: bench/check_bench.sh   (builds the program in Release under build-release if needed)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-release"
BINARY="${TIDEWELL:-$BUILD/tidewell}"
WORK="$ROOT/bench/work-check"
RUNS=5

if [[ -z "${TIDEWELL:-}" && (! -x "$BINARY" || -n "$(find "$ROOT/src" -newer "$BINARY" -name '*.cpp' -o -newer "$BINARY" -name '*.h' | head -1)") ]]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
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

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== Speed: 200,000 blocks"
make_blocks 200000
bytes=$(stat -c %s Tidewell.txt)
cat Tidewell.txt >/dev/null
cpu_ns=$(for ((run = 0; run < RUNS; run++)); do
  /usr/bin/time -f "%U %S" -o times.txt "$BINARY" CHECK >/dev/null
  tail -n 1 times.txt | awk '{ printf "%d\n", ($1 + $2) * 1e9 }'
done | median)
echo "news file ${bytes} bytes; median of $RUNS runs: $(awk -v ns="$cpu_ns" 'BEGIN { printf "%.0f", ns / 1e6 }') ms processor," \
  "$(awk -v b="$bytes" -v ns="$cpu_ns" 'BEGIN { if (ns == 0) print "over 9999"; else printf "%.0f", b / (ns / 1e9) / 1e6 }') MB/s (target: at least 400)"

# Peak memory (maximum resident set size) of one CHECK run, in KiB.
peak_kib() {
  /usr/bin/time -v -o memory.txt "$BINARY" CHECK "$@" | tail -n 1 >report.txt || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' memory.txt
}

echo "== Peak memory (target: under 16384 KiB each)"
echo "200,000 blocks:       $(peak_kib) KiB; $(cat report.txt)"
rm -f Tidewell.txt
make_blocks 10
echo "10 blocks:            $(peak_kib) KiB; $(cat report.txt)"
head -c 268435456 /dev/zero | tr '\0' 'x' >Tidewell.txt
echo "one 256 MiB line:     $(peak_kib) KiB; $(cat report.txt)"
head -c 4000000 /dev/zero | tr '\0' '\t' >Tidewell.txt
echo "4,000,000 tabs:       $(peak_kib) KiB; $(cat report.txt)"
rm -f Tidewell.txt
ln -s /dev/zero Tidewell.txt
start=$(date +%s%N)
/usr/bin/time -v -o memory.txt "$BINARY" CHECK | head -n 1 >/dev/null || true
took=$((($(date +%s%N) - start) / 1000000))
echo "never ending (/dev/zero), CHECK | head -n 1: $(awk -F': ' '/Maximum resident set size/ { print $2 }' memory.txt) KiB," \
  "ended after ${took} ms ($(grep -o 'terminated by signal [0-9]*' memory.txt || echo "exit code $(awk -F': ' '/Exit status/ { print $2 }' memory.txt)"))"
