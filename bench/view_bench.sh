#!/usr/bin/env bash
# VIEW without a terminal: its processor time on a 170 MB screen against iconv on the same
# bytes, its peak memory there and on an endless stream (/dev/zero), how soon `VIEW /dev/zero |
# head` ends, and the time of 1,000 pictures against 100.
# Usage: bench/view_bench.sh   (builds the program in Release under build-release if needed)
set -euo pipefail

RUNS=9
WORK_NAME=work-view
source "$(dirname "$0")/common.sh"

# Processor seconds (user + system) and peak resident KiB of one run, as "seconds kib".
measure() {
  /usr/bin/time -f '%U %S %M' -o time.txt "$@" >/dev/null 2>&1 || true
  # A run that ended by a signal or an exit code has a line about that first.
  tail -1 time.txt | awk '{ printf "%.2f %d\n", $1 + $2, $3 }'
}
# The median processor time and the largest peak of RUNS runs.
median_of_runs() {
  for ((run = 0; run < RUNS; run++)); do measure "$@"; done |
    sort -n | awk '{ t[NR] = $1; if ($2 > m) m = $2 } END { printf "%.2f %d\n", t[int((NR + 1) / 2)], m }'
}

# The ANSI screen of 49,000 news blocks: about 170 MB of pages with clears, frames and colours.
make_blocks 49000
"$BINARY" CREATE >/dev/null
rm -f news.asc Tidewell.txt
size=$(stat -c %s news.ans)

echo "== Speed without a terminal: news.ans, $size bytes; median of $RUNS runs, processor time (user + system)"
read -r view_seconds view_peak < <(median_of_runs "$BINARY" VIEW news.ans)
read -r iconv_seconds iconv_peak < <(median_of_runs iconv -f CP437 -t UTF-8 news.ans)
awk -v s="$size" -v v="$view_seconds" -v i="$iconv_seconds" 'BEGIN {
  printf "VIEW  %.2f s = %.0f MB/s (target: at least 60 MB/s)\n", v, (v > 0 ? s / v / 1e6 : 0)
  printf "iconv %.2f s = %.0f MB/s\n", i, (i > 0 ? s / i / 1e6 : 0)
}'
echo "== Peak memory (target: under 16384 KiB)"
echo "VIEW news.ans:            $view_peak KiB (iconv: $iconv_peak KiB)"
read -r _ zero_peak < <(measure timeout 10 "$BINARY" VIEW /dev/zero)
echo "VIEW /dev/zero for 10 s:  $zero_peak KiB"
start=$(date +%s%N)
timeout 60 "$BINARY" VIEW /dev/zero | head -3 >/dev/null || true
echo "VIEW /dev/zero | head -3: ended after $((($(date +%s%N) - start) / 1000000)) ms"

echo "== Pictures: 100 against 1,000 pages, processor time, best of 3 (target: at most 11x)"
pictures() {
  rm -rf "pages-$1" && mkdir "pages-$1"
  awk -v n="$1" 'BEGIN { for (p = 1; p <= n; p++) printf "\033[2J\033[1;3%dmPage %d of %d\r\n", p % 8, p, n }' >"pages-$1/pages.ans"
  best=""
  for ((run = 0; run < 3; run++)); do
    rm -f "pages-$1"/*.png
    read -r seconds _ < <(measure "$BINARY" VIEW "pages-$1/pages.ans" -PNG)
    if [[ -z "$best" ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
  done
  echo "$best"
}
hundred=$(pictures 100)
thousand=$(pictures 1000)
awk -v h="$hundred" -v t="$thousand" 'BEGIN {
  printf "100 pictures %.2f s, 1,000 pictures %.2f s: %.1fx\n", h, t, (h > 0 ? t / h : 0)
}'
