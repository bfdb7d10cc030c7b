#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs each for a bounded time from the committed seeds. A crash, hang, leak or sanitizer
# report stops the run with a non-zero exit; the input that caused it is left in fuzz/findings/.
#   fuzz/run.sh [seconds-per-target] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

need=()
command -v clang++ >/dev/null || need+=(clang)
dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
command -v cmake >/dev/null || need+=(cmake)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq && $sudo apt-get install -y -qq "${need[@]}"
fi

CXX=clang++ cmake -S . -B build-fuzz -DTIDEWELL_FUZZ=ON -DBUILD_TESTING=OFF \
  -DTIDEWELL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

mkdir -p fuzz/findings
for target in "${targets[@]}"; do
  seeds=fuzz/seeds/${target%_fuzz}
  work=fuzz/corpus-work/${target%_fuzz}
  mkdir -p "$work"
  if [ ! -d "$seeds" ]; then
    echo "$target: no seeds in $seeds" >&2
    exit 1
  fi
  echo "== $target for ${seconds}s"
  log=fuzz/corpus-work/$target.log
  status=0
  ./build-fuzz/fuzz/"$target" "$work" "$seeds" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix=fuzz/findings/"$target"- -print_final_stats=1 \
    >"$log" 2>&1 || status=$?
  grep -E '^Done [0-9]+ runs|stat::average_exec_per_sec|ERROR|SUMMARY' "$log" || true
  if ls fuzz/findings/"$target"-* >/dev/null 2>&1; then
    echo "$target: finding kept in fuzz/findings/" >&2
    exit 1
  fi
  # A target that ends early without a finding (a missing folder, a bad flag) is a failure too.
  if [ "$status" -ne 0 ] || ! grep -Eq '^Done [0-9]+ runs' "$log"; then
    echo "$target: ended without completing its run (exit $status); see $log" >&2
    exit 1
  fi
done
echo "no findings"
