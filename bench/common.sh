# Sourced by the benchmark scripts, after each sets WORK_NAME (its scratch folder under bench/):
# the Release program (TIDEWELL names another; built under build-release when it is missing or
# older than the sources), /usr/bin/time, a fresh scratch folder that is removed at the end and
# made current, and the helpers every benchmark uses.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-release"
BINARY="${TIDEWELL:-$BUILD/tidewell}"
WORK="$ROOT/bench/$WORK_NAME"
CLOSING_PAUSE_NS=100000000 # CREATE waits 100 ms after closing its files: part of its behaviour, not of its work

if [[ -z "${TIDEWELL:-}" && (! -x "$BINARY" || -n "$(find "$ROOT/src" -newer "$BINARY" -name '*.cpp' -o -newer "$BINARY" -name '*.h' | head -1)") ]]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$BUILD" -j2 --target tidewell >/dev/null
fi
if [[ ! -x /usr/bin/time ]]; then
  echo "needs /usr/bin/time (Debian package \"time\")" >&2
  exit 1
fi

rm -rf "$WORK"
mkdir -p "$WORK"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
# Screens news.ans and news.asc, the log bench.log.
printf '10\r\n13\r\nnews.ans\r\nnews.asc\r\nbench.log\r\n\r\n\r\n\r\n\r\n\r\n' >Tidewell.cfg

# A news file of N blocks: a subject and nine text lines of ordinary length, CR LF ends.
make_blocks() {
  awk -v blocks="$1" 'BEGIN {
    for (b = 1; b <= blocks; b++) {
      printf "News of the week, number %d: what is new on the board\r\n", b
      for (l = 1; l <= 9; l++)
        printf "Line %d of block %d: the file areas and doors were brought up to date\r\n", l, b
    }
  }' >Tidewell.txt
}

now_ns() { date +%s%N; }
# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Nanoseconds as milliseconds with one decimal.
ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
