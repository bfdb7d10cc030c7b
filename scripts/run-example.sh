#!/usr/bin/env bash
# Builds Tidewell and runs "tidewell CREATE" on a scratch copy of examples/ (a configuration and a
# news file), so that nothing in the repository changes, then shows the first page with VIEW.
# The screens and the log land in the output folder: by default one of the user's own,
# ~/.cache/tidewell-example (a fresh private folder under /tmp when there is no home to write
# in); a first argument names another one.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

# Says in one line why the folder cannot hold the example's run; nothing when it can.
folder_problem() {
  local dir="$1"
  if [ -L "$dir" ]; then
    echo "is a symbolic link"
  elif [ -e "$dir" ] && [ ! -d "$dir" ]; then
    echo "is not a folder"
  elif [ -d "$dir" ] && { [ ! -w "$dir" ] || [ ! -x "$dir" ]; }; then
    echo "is not writable by $(id -un)"
  elif [ -d "$dir" ] && [ ! -e "$dir/.tidewell-example" ] && [ -n "$(ls -A "$dir")" ]; then
    echo "holds other files; name an empty folder instead"
  elif [ ! -e "$dir" ] && ! mkdir -p "$dir" 2>/dev/null; then
    echo "cannot be made by $(id -un)"
  fi
}

if [ $# -gt 0 ]; then
  OUT="$1"
else
  cache="${XDG_CACHE_HOME:-${HOME:-}/.cache}"
  OUT="$cache/tidewell-example"
  if [ -z "${HOME:-}" ] || [ -n "$(folder_problem "$OUT")" ]; then
    OUT="$(mktemp -d "${TMPDIR:-/tmp}/tidewell-example.XXXXXX")"
  fi
fi
problem="$(folder_problem "$OUT")"
if [ -n "$problem" ]; then
  echo "run-example: $OUT $problem" >&2
  exit 1
fi

# Only what an earlier run left (or nothing) is cleared for the new run.
if ! find "$OUT" -mindepth 1 -delete 2>/dev/null; then
  echo "run-example: $OUT holds files that $(id -un) cannot remove; name another folder" >&2
  exit 1
fi

if [ -e "$ROOT/build" ] && { [ ! -w "$ROOT/build" ] || [ ! -x "$ROOT/build" ]; }; then
  echo "run-example: $ROOT/build is not writable by $(id -un); build in a clone of your own" >&2
  exit 1
fi

"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build" -DTIDEWELL_WERROR=ON >/dev/null
cmake --build "$ROOT/build" -j "$JOBS" --target tidewell

touch "$OUT/.tidewell-example"
cp "$ROOT/examples/Tidewell.cfg" "$ROOT/examples/Tidewell.txt" "$OUT/"

status=0
(cd "$OUT" && "$ROOT/build/tidewell" CREATE) || status=$?

echo
echo "Exit code: $status"
if [ "$status" -eq 0 ]; then
  echo
  echo "The first page of NEWS.ANS as a caller sees it (tidewell VIEW, without a terminal):"
  (cd "$OUT" && "$ROOT/build/tidewell" VIEW </dev/null) | awk '$0 == "\f" { exit } { print }' || true
fi
echo "Outputs in $OUT:"
ls -l "$OUT"
if [ -f "$OUT/Tidewell.log" ]; then
  echo "Activity log ($OUT/Tidewell.log):"
  # The log is in code page 437; show it in UTF-8.
  iconv -f CP437 -t UTF-8 "$OUT/Tidewell.log" 2>/dev/null || cat "$OUT/Tidewell.log"
fi
exit "$status"
