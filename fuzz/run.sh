#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*_fuzz.cpp) with clang, AddressSanitizer, UndefinedBehavior-
# Sanitizer and coverage counters in the code under test, then runs each for a bounded time from
# its committed seeds and its working corpus:
#   fuzz/run.sh [seconds-per-target] [target ...]
# Every target runs, whatever the others do. Each finding (crash, leak, hang, memory limit) is
# kept in fuzz/findings/<run-stamp>/ (beside each target's log) with the command that reproduces it; findings of earlier
# runs stay in their own folders and do not affect this run. The summary gives the coverage each
# target reached. Exits non-zero when a target found something or failed to build or run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
shift || true

scripts/setup.sh --fuzz

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 with line tables only: quick to build, fast enough to fuzz, readable stack traces.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTIDEWELL_FUZZ=ON -DTIDEWELL_SANITIZE=ON \
  -DBUILD_TESTING=OFF -DTIDEWELL_BENCH=OFF -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" "${launcher[@]}" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
if ! cmake --build build-fuzz -j2 --target "${targets[@]}" >build-fuzz/build.log 2>&1; then
  tail -n 40 build-fuzz/build.log >&2
  echo "fuzz targets failed to build; see build-fuzz/build.log" >&2
  exit 1
fi

stamp=$(date -u +%Y%m%d-%H%M%S)
# Absolute: a target may change its current directory while an input runs, and a finding is
# written right then.
findings=$PWD/fuzz/findings/$stamp
mkdir -p "$findings"
# Folders that targets make per input go to memory where there is a tmpfs: a disk would make
# every input wait for its files' creation and renaming.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
summary=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  binary=build-fuzz/fuzz/$target
  work=fuzz/corpus-work/$name
  log=$findings/$target.log
  mkdir -p "$work"
  corpora=("$work")
  if [ -d "fuzz/seeds/$name" ]; then
    corpora+=("fuzz/seeds/$name")
  else
    echo "$target: no seeds in fuzz/seeds/$name, starting from nothing"
  fi
  echo "== $target for ${seconds}s"
  status=0
  "$binary" "${corpora[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 >"$log" 2>&1 || status=$?

  # Coverage: the counters reached of all in the binary, and libFuzzer's features.
  counters=$(sed -n 's/^INFO: Loaded 1 modules *(\([0-9]*\) inline 8-bit counters.*/\1/p' "$log" | head -n 1)
  reached=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  summary+=("$(printf '%-22s %-24s of %6s counters, %s runs' "$target" "${reached:-no coverage}" \
    "${counters:-?}" "${runs:-0}")")

  found=()
  while IFS= read -r -d '' input; do found+=("$input"); done \
    < <(find "$findings" -maxdepth 1 -type f -name "$target-*" -print0 | sort -z)
  for input in "${found[@]}"; do
    echo "$target: FINDING $input; reproduce with: $binary $input" >&2
  done
  if [ ${#found[@]} -gt 0 ]; then
    grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -n 5 >&2 || true
    failed+=("$target (finding)")
  elif [ "$status" -ne 0 ] || ! grep -Eq '^Done [0-9]+ runs' "$log"; then
    # Ended early without an input to blame (a bad flag, a crash at start-up).
    tail -n 20 "$log" >&2
    echo "$target: ended without completing its run (exit $status); see $log" >&2
    failed+=("$target (did not run)")
  fi
done

echo "== coverage reached (logs in $findings/)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "no findings"
