#!/bin/sh
# Processor share of the program while it waits for a key: `tidewell CREATE` without a
# configuration file shows its window in a pseudo-terminal and waits; after the given seconds
# the process's user + system time is read from /proc and a key ends it.
#
# Usage: bench/idle_cpu.sh [path to tidewell, default build/tidewell] [seconds, default 10]
# The saver's share is measured in-process by build/bench/bench_saver_cpu.
set -eu
binary=$(realpath "${1:-build/tidewell}")
seconds=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$binary" "$seconds" "$work" <<'PY'
import os, pty, select, sys, time

binary, seconds, work = sys.argv[1], float(sys.argv[2]), sys.argv[3]
pid, fd = pty.fork()
if pid == 0:
    os.chdir(work)
    os.environ.setdefault("TERM", "xterm-256color")
    os.execv(binary, [binary, "CREATE"])

def drain(wait):
    end = time.monotonic() + wait
    while True:
        left = end - time.monotonic()
        if left <= 0:
            return
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                os.read(fd, 65536)
            except OSError:
                return

drain(1.0)  # start-up and the opening animation
fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
before = int(fields[11]) + int(fields[12])
drain(seconds)
fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
after = int(fields[11]) + int(fields[12])
ticks = os.sysconf("SC_CLK_TCK")
used = (after - before) / ticks
os.write(fd, b"\r")  # Enter also passes a line-buffered terminal
status = None
for _ in range(50):
    drain(0.1)
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
else:
    os.kill(pid, 9)
    _, status = os.waitpid(pid, 0)
print(f"waiting for a key: {used:.3f} s of processor in {seconds:.0f} s "
      f"= {100 * used / seconds:.2f}% of one core (clock tick {1000 / ticks:.0f} ms); "
      f"exit code {os.waitstatus_to_exitcode(status)}")
PY

# The screen saver cannot be started quickly in the real program (its timeout is fixed), so its
# share is measured in-process with the real clock and a two-second timeout.
saver=$(dirname "$binary")/bench/bench_saver_cpu
if [ -x "$saver" ]; then "$saver" "$seconds"; fi
