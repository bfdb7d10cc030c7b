#!/usr/bin/env bash
# Builds Tidewell and runs "tidewell CREATE" on a scratch copy of examples/ (a configuration and a
# news file), so that nothing in the repository changes, then shows the first page with VIEW.
# The screens and the log land in the output folder, by default /tmp/tidewell-example; a first
# argument names another one.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-${TMPDIR:-/tmp}/tidewell-example}"
JOBS="${JOBS:-$(nproc)}"

"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build" -DTIDEWELL_WERROR=ON >/dev/null
cmake --build "$ROOT/build" -j "$JOBS" --target tidewell

# Only a folder made by an earlier run (or an empty one) is cleared for the new run.
if [ -e "$OUT" ] && [ ! -e "$OUT/.tidewell-example" ] && [ -n "$(ls -A "$OUT" 2>/dev/null)" ]; then
  echo "run-example: $OUT exists and holds other files; name an empty folder instead" >&2
  exit 1
fi
rm -rf "$OUT"
mkdir -p "$OUT"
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
