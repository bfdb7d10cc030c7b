#!/usr/bin/env bash
# Keeps the runs that the tests of a build make (see recorder.sh): puts the recorder in the
# built program's place, runs the build's tests, and puts the program back.
# Usage: record.sh BUILD_DIR STORE
set -uo pipefail
build="$(cd "$1" && pwd)"
store="$(mkdir -p "$2" && cd "$2" && pwd)"
program="$build/tidewell"
[ -x "$program" ] || { echo "record.sh: no built program at $program" >&2; exit 1; }
mv "$program" "$program.real"
trap 'mv -f "$program.real" "$program"' EXIT
cp "$(dirname "$0")/recorder.sh" "$program"
# Some tests fail with the recorder in place (those that copy the program for another user);
# their runs are kept all the same.
(cd "$build" && TIDEWELL_RECORD_DIR="$store" ctest -j "$(nproc)" >/dev/null)
echo "$(find "$store" -mindepth 1 -maxdepth 1 -type d | wc -l) runs kept in $store"
