#!/usr/bin/env bash
# CREATE against dd bs=1M copying CREATE's own two screens, at 50,000 blocks, both replacing
# files that exist: the median of 9 pairs, CREATE and dd taking turns at going first. CREATE's
# 100 ms pause after closing its files is part of its behaviour, but not of its work: the
# benchmark preloads a shim (bench/shim/skip_closing_pause.cpp, built here) that makes that one
# sleep return at once, so that what CREATE does meanwhile (the old screens' blocks freed on
# their closing threads) is counted and the pause is not.
# Usage: bench/create_dd_bench.sh   (builds the program in Release under build-release if needed)
set -euo pipefail

PAIRS=9
WORK_NAME=work-dd
source "$(dirname "$0")/common.sh"

SHIM="$WORK/skip_closing_pause.so"
"${CXX:-c++}" -std=c++20 -O2 -shared -fPIC -o "$SHIM" "$ROOT/bench/shim/skip_closing_pause.cpp"

make_blocks 50000
"$BINARY" CREATE >/dev/null
COPY='dd if=news.ans of=copy.ans bs=1M status=none && dd if=news.asc of=copy.asc bs=1M status=none'
sh -c "$COPY"

# Runs the command once; prints its wall and processor time (user + system) in nanoseconds and
# its peak memory in KiB.
timed() {
  local start wall
  sync
  start=$(now_ns)
  /usr/bin/time -f "%U %S %M" -o times.txt "$@" >/dev/null
  wall=$(($(now_ns) - start))
  echo "$wall $(tail -n 1 times.txt | awk '{ printf "%d %d", ($1 + $2) * 1e9, $3 }')"
}

: >create.txt
: >copy.txt
time_create() {
  local wall cpu peak
  read -r wall cpu peak <<<"$(timed env LD_PRELOAD="$SHIM" "$BINARY" CREATE)"
  echo "$wall $cpu $peak" >>create.txt
}
# Each goes first in every other pair: a run right after the other's 250 MB of writes is slower.
for ((pair = 0; pair < PAIRS; pair++)); do
  if ((pair % 2 == 0)); then
    time_create
    timed sh -c "$COPY" >>copy.txt
  else
    timed sh -c "$COPY" >>copy.txt
    time_create
  fi
done
create_wall=$(cut -d' ' -f1 create.txt | median)
create_cpu=$(cut -d' ' -f2 create.txt | median)
copy_wall=$(cut -d' ' -f1 copy.txt | median)
copy_cpu=$(cut -d' ' -f2 copy.txt | median)
echo "news file $(stat -c %s Tidewell.txt) bytes, screens $(($(stat -c %s news.ans) + $(stat -c %s news.asc))) bytes, both replacing existing files; median of $PAIRS interleaved pairs"
echo "CREATE (its pause skipped):     $(ms "$create_wall") ms wall, $(ms "$create_cpu") ms processor"
echo "CREATE peak memory: $(cut -d' ' -f3 create.txt | sort -n | tail -n 1) KiB (the highest of the $PAIRS runs)"
echo "dd bs=1M:                       $(ms "$copy_wall") ms wall, $(ms "$copy_cpu") ms processor"
echo "ratio $(awk -v a="$create_wall" -v b="$copy_wall" 'BEGIN { printf "%.2f", a / b }') wall (target: at most 1.00)," \
  "$(awk -v a="$create_cpu" -v b="$copy_cpu" 'BEGIN { printf "%.2f", a / b }') processor"
