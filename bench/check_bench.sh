#!/usr/bin/env bash
# CHECK's processor time in MB of news a second on a news file of 200,000 blocks (median of 5),
# and its peak memory on a small news file, a large one, one 256 MiB line, 4,000,000 tabs and a
# news file that never ends (read until the report's reader, head -n 1, goes).
# Usage: bench/check_bench.sh   (builds the program in Release under build-release if needed)
set -euo pipefail

RUNS=5
WORK_NAME=work-check
source "$(dirname "$0")/common.sh"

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
