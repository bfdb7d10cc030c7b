#!/usr/bin/env bash
# VIEW without a terminal: its processor time on a 170 MB screen against iconv on the same
# bytes (interleaved pairs), its peak memory there and on an endless stream (/dev/zero), how
# soon `VIEW /dev/zero | head` ends, the time of 1,000 pictures against 100, and one page's
# picture against ansilove's (interleaved pairs; skipped when ansilove is not installed).
# Usage: bench/view_bench.sh   (builds the program in Release under build-release if needed)
set -euo pipefail

RUNS=9
WORK_NAME=work-view
source "$(dirname "$0")/common.sh"

CPU_SECONDS="$ROOT/bench/cpu_seconds.py"
# Processor seconds (user + system, to the microsecond) of one run.
measure() { "$CPU_SECONDS" "$@" | cut -d' ' -f1; }
# Peak resident KiB of one run, from /usr/bin/time (a child of Python would count Python's own).
peak() {
  /usr/bin/time -f '%M' -o peak.txt "$@" >/dev/null 2>&1 || true
  tail -1 peak.txt
}
# RUNS pairs of runs of two commands, each going first in every other pair (a run that follows
# the other's is not the same on a loaded machine), given as the words of two strings; prints
# the median processor time of each: "a_seconds b_seconds".
interleaved_pairs() {
  local first=$1 second=$2
  : >pairs-a.txt
  : >pairs-b.txt
  for ((run = 0; run < RUNS; run++)); do
    if ((run % 2 == 0)); then
      measure $first >>pairs-a.txt
      measure $second >>pairs-b.txt
    else
      measure $second >>pairs-b.txt
      measure $first >>pairs-a.txt
    fi
  done
  for file in pairs-a.txt pairs-b.txt; do
    sort -n "$file" | awk '{ t[NR] = $1 } END { printf "%.6f ", t[int((NR + 1) / 2)] }'
  done
  echo
}

# The ANSI screen of 49,000 news blocks: about 170 MB of pages with clears, frames and colours.
make_blocks 49000
"$BINARY" CREATE >/dev/null
rm -f news.asc Tidewell.txt
size=$(stat -c %s news.ans)

echo "== Speed without a terminal: news.ans, $size bytes; median of $RUNS interleaved pairs, processor time (user + system)"
read -r view_seconds iconv_seconds < <(interleaved_pairs "$BINARY VIEW news.ans" "iconv -f CP437 -t UTF-8 news.ans")
awk -v s="$size" -v v="$view_seconds" -v i="$iconv_seconds" 'BEGIN {
  printf "VIEW  %.3f s = %.0f MB/s (target: at least 60 MB/s)\n", v, (v > 0 ? s / v / 1e6 : 0)
  printf "iconv %.3f s = %.0f MB/s\n", i, (i > 0 ? s / i / 1e6 : 0)
  printf "ratio %.2f (target: at most 1.5)\n", (i > 0 ? v / i : 0)
}'
echo "== Peak memory (target: under 16384 KiB)"
echo "VIEW news.ans:            $(peak "$BINARY" VIEW news.ans) KiB (iconv: $(peak iconv -f CP437 -t UTF-8 news.ans) KiB)"
echo "VIEW /dev/zero for 10 s:  $(peak timeout 10 "$BINARY" VIEW /dev/zero) KiB"
start=$(date +%s%N)
timeout 60 "$BINARY" VIEW /dev/zero | head -3 >/dev/null || true
echo "VIEW /dev/zero | head -3: ended after $((($(date +%s%N) - start) / 1000000)) ms"

echo "== Pictures: 100 against 1,000 pages, processor time, best of 3 (target: at most 10x)"
pictures() {
  rm -rf "pages-$1" && mkdir "pages-$1"
  awk -v n="$1" 'BEGIN { for (p = 1; p <= n; p++) printf "\033[2J\033[1;3%dmPage %d of %d\r\n", p % 8, p, n }' >"pages-$1/pages.ans"
  best=""
  for ((run = 0; run < 3; run++)); do
    rm -f "pages-$1"/*.png
    seconds=$(measure "$BINARY" VIEW "pages-$1/pages.ans" -PNG)
    if [[ -z "$best" ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
  done
  echo "$best"
}
hundred=$(pictures 100)
thousand=$(pictures 1000)
awk -v h="$hundred" -v t="$thousand" 'BEGIN {
  printf "100 pictures %.3f s, 1,000 pictures %.3f s: %.1fx\n", h, t, (h > 0 ? t / h : 0)
}'

# One page's picture against ansilove's (Debian package ansilove, needed only here) of the same
# one-page screen: CREATE's ANSI screen of one news block, its frame, colours and text.
echo "== One picture against ansilove, processor time, median of $RUNS interleaved pairs (target: at most 0.8)"
if ! command -v ansilove >/dev/null; then
  echo "ansilove is not installed (apt-get install ansilove): not measured"
  exit 0
fi
mkdir one-page
make_blocks 1
"$BINARY" CREATE >/dev/null
mv news.ans one-page/page.ans
read -r png_seconds ansilove_seconds < <(interleaved_pairs "$BINARY VIEW one-page/page.ans -PNG" "ansilove -q -o one-page/ansilove.png one-page/page.ans")
awk -v p="$png_seconds" -v a="$ansilove_seconds" 'BEGIN {
  printf "VIEW -PNG %.2f ms, ansilove %.2f ms: ratio %.2f\n", p * 1e3, a * 1e3, (a > 0 ? p / a : 0)
}'
