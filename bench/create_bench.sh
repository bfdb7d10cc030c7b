#!/usr/bin/env bash
# Times CREATE on a news file of 100,000 blocks against copying the same output bytes with cat,
# and measures CREATE's peak memory on a single 1 GiB line and on 1,000,000 blocks.
# Usage: bench/create_bench.sh   (builds the program in Release under build-release if needed)
set -euo pipefail

RUNS=5
WORK_NAME=work
source "$(dirname "$0")/common.sh"

# Runs the command RUNS times, each after the preparation given first; prints the best wall time
# and the best processor time (user + system), in nanoseconds.
best_of() {
  local prepare="$1" best_wall="" best_cpu="" start wall cpu
  shift
  for ((run = 0; run < RUNS; run++)); do
    $prepare
    sync
    start=$(now_ns)
    /usr/bin/time -f "%U %S" -o times.txt "$@" >/dev/null
    wall=$(($(now_ns) - start))
    cpu=$(awk '{ printf "%d", ($1 + $2) * 1e9 }' times.txt)
    if [[ -z "$best_wall" || "$wall" -lt "$best_wall" ]]; then best_wall=$wall; fi
    if [[ -z "$best_cpu" || "$cpu" -lt "$best_cpu" ]]; then best_cpu=$cpu; fi
  done
  echo "$best_wall $best_cpu"
}

COPY_SCREENS='cat news.ans >copy.ans && cat news.asc >copy.asc'
remove_screens() { rm -f news.ans news.asc; }
remove_copies() { rm -f copy.ans copy.asc; }
keep_files() { :; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Compares CREATE (less its pause) with cat, both writing new files or both overwriting old ones.
compare() {
  local label="$1" create_prepare="$2" copy_prepare="$3" create_times copy_times
  create_times=$(best_of "$create_prepare" "$BINARY" CREATE)
  copy_times=$(best_of "$copy_prepare" sh -c "$COPY_SCREENS")
  read -r create_wall create_cpu <<<"$create_times"
  read -r copy_wall copy_cpu <<<"$copy_times"
  create_wall=$((create_wall - CLOSING_PAUSE_NS))
  echo "$label: CREATE $(ms "$create_wall") ms wall, $(ms "$create_cpu") ms processor;" \
    "cat $(ms "$copy_wall") ms wall, $(ms "$copy_cpu") ms processor;" \
    "ratio $(ratio "$create_wall" "$copy_wall") wall, $(ratio "$create_cpu" "$copy_cpu") processor"
}

peak_kib() {
  /usr/bin/time -v "$BINARY" CREATE 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}


echo "== Speed: 100,000 blocks"
make_blocks 100000
"$BINARY" CREATE >/dev/null
input_bytes=$(stat -c %s Tidewell.txt)
output_bytes=$(($(stat -c %s news.ans) + $(stat -c %s news.asc)))
echo "news file ${input_bytes} bytes, screens ${output_bytes} bytes; best of $RUNS runs;" \
  "CREATE less its 100 ms pause (target: ratio at most 1.5)"
compare "new files      " remove_screens remove_copies
sh -c "$COPY_SCREENS"
compare "over old files " keep_files keep_files
rm -f Tidewell.txt news.ans news.asc copy.ans copy.asc

echo "== Peak memory"
head -c 1073741824 /dev/zero | tr '\0' 'x' >Tidewell.txt
echo "single 1 GiB line:  $(peak_kib) KiB"
rm -f Tidewell.txt news.ans news.asc
make_blocks 1000000
echo "1,000,000 blocks:   $(peak_kib) KiB (target: the same, under 16384)"
rm -f Tidewell.txt news.ans news.asc
