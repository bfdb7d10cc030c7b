#!/usr/bin/env bash
# Stands in for the built program (record.sh puts it there) while the tests run: keeps the
# arguments, the standard input and the folder of every run made without a terminal, then runs
# the real program (the built file moved to NAME.real) in its place. Runs on a terminal are shown
# as cells by the tests themselves and are not kept.
real="$(dirname "$0")/$(basename "$0").real"
store="${TIDEWELL_RECORD_DIR:-}"
keep=1
[ -n "$store" ] && [ -d "$store" ] || keep=0
for descriptor in 0 1 2; do [ -t "$descriptor" ] && keep=0; done
# A big folder (the out-of-room and speed cases) is not worth a copy.
if [ "$keep" = 1 ] && [ "$(du -sk . 2>/dev/null | cut -f1)" -le 8192 ] 2>/dev/null; then
  case_dir=$(mktemp -d "$store/case.XXXXXX") || exec "$real" "$@"
  printf '%s\0' "$@" >"$case_dir/args"
  pwd >"$case_dir/folder_path"
  # The input is a regular file or /dev/null: read it by name, so its offset stays where it is.
  if [ -f /proc/self/fd/0 ] || [ "$(readlink /proc/self/fd/0)" = /dev/null ]; then
    cat /proc/self/fd/0 >"$case_dir/stdin" 2>/dev/null || : >"$case_dir/stdin"
  else
    rm -rf "$case_dir"
    exec "$real" "$@"
  fi
  tar -C . -cf "$case_dir/folder.tar" . 2>/dev/null || rm -rf "$case_dir"
fi
exec "$real" "$@"
