#!/usr/bin/env bash
# Builds Tidewell twice and runs every test with CTest in both builds:
#   build/        the normal build, warnings as errors
#   build-asan/   the same with AddressSanitizer and UndefinedBehaviorSanitizer
# Missing Debian packages are installed first. JOBS sets the build's parallelism.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

"$ROOT/scripts/setup.sh"

# Any leak or undefined behaviour fails the sanitizer run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_build() {
  local dir="$1"
  shift
  echo "== $dir"
  cmake -S "$ROOT" -B "$ROOT/$dir" -DTIDEWELL_WERROR=ON "$@"
  cmake --build "$ROOT/$dir" -j "$JOBS"
  (cd "$ROOT/$dir" && ctest --output-on-failure --no-tests=error -j "$JOBS")
}

# The normal build keeps its debug information, for a debugger on a failing test.
run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build build-asan -DTIDEWELL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "All tests passed in build/ and build-asan/."
