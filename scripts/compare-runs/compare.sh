#!/usr/bin/env bash
# Runs every kept case (see recorder.sh, seed_cases.sh) with two builds of the program, each in a
# fresh copy of the case's folder at the folder's own path, and compares what they leave byte for
# byte: standard output, standard error, the exit code and every file of the folder.
# Usage: compare.sh OLD_PROGRAM NEW_PROGRAM STORE
set -uo pipefail
# libfaketime is preloaded directly: its wrapper's semaphores can clash between runs.
faketime_library=$(find /usr/lib -name 'libfaketimeMT.so.1' -print -quit)
[ -n "$faketime_library" ] || { echo "compare.sh: needs libfaketime (apt-get install faketime)" >&2; exit 1; }
old="$1"
new="$2"
store="$3"
# The clock stands still (the monotonic clock runs, for the waits), so log lines match.
start_time="2026-01-02 03:04:05"

run_case() { # PROGRAM CASE RESULT
  local program="$1" case_dir="$2" result="$3" folder
  folder=$(cat "$case_dir/folder_path")
  case "$folder" in /tmp/*) ;; *) folder="/tmp/tidewell-compare/${folder//\//_}" ;; esac
  rm -rf "$folder" "$result"
  mkdir -p "$folder" "$result"
  tar -C "$folder" -xf "$case_dir/folder.tar"
  local arguments=()
  mapfile -d '' arguments <"$case_dir/args"
  (cd "$folder" && env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG=C.UTF-8 TZ=UTC TERM=dumb \
    LD_PRELOAD="$faketime_library" FAKETIME="$start_time" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    timeout 20 "$program" "${arguments[@]}" \
    <"$case_dir/stdin" >"$result/stdout" 2>"$result/stderr")
  echo $? >"$result/exit"
  (cd "$folder" && find . -printf '%y %m %s %p\n' | LC_ALL=C sort >"$result/files" &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum >>"$result/files")
  rm -rf "$folder"
}

cases=0
differ=0
skipped=0
for case_dir in "$store"/*/; do
  [ -f "$case_dir/args" ] || continue
  # A named pipe in the folder needs the test's other end; the tests show those runs.
  if tar -tvf "$case_dir/folder.tar" | grep -q '^p'; then
    skipped=$((skipped + 1))
    continue
  fi
  cases=$((cases + 1))
  ((cases % 100 == 0)) && echo "$cases cases run" >&2
  run_case "$old" "$case_dir" /tmp/tidewell-compare-old
  run_case "$new" "$case_dir" /tmp/tidewell-compare-new
  if ! diff -r /tmp/tidewell-compare-old /tmp/tidewell-compare-new >/dev/null; then
    differ=$((differ + 1))
    echo "DIFFERS: $case_dir ($(tr '\0' ' ' <"$case_dir/args"))"
    diff -r /tmp/tidewell-compare-old /tmp/tidewell-compare-new | head -20
  fi
done
echo "$cases cases, $differ differ ($skipped with a named pipe left out)"
[ "$differ" = 0 ]
