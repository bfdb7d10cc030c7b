#!/usr/bin/env python3
"""Bytes sent to the terminal for one menu step in CONFIG.

Runs `tidewell CONFIG` in an 80 x 25 pseudo-terminal on a scratch configuration, reads until the
menu is drawn and the output has been quiet for a while, then sends Down and counts the bytes
that come until the output is quiet again (the moved highlight). Ends the run with SIGTERM.

Usage: bench/menu_step_bytes.py [path to tidewell, default build/tidewell]
"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import tempfile
import termios
import time

QUIET = 0.3  # seconds without output that count as "the screen is drawn"
DOWN = b"\x1b[B"


def read_until_quiet(fd, limit=10.0):
    """Everything the program writes until QUIET seconds pass without output."""
    data = bytearray()
    end = time.monotonic() + limit
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if not ready:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    return bytes(data)


def main():
    binary = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/tidewell")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "Tidewell.cfg"), "wb") as config:
            config.write(b"10\r\n13\r\nNEWS.ANS\r\nNEWS.ASC\r\ntide.log\r\n"
                         b"Harbour BBS\r\nAnn Sysop\r\n33600\r\n\r\n\r\n")
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(work)
            os.environ["TERM"] = "xterm-256color"
            os.environ["LANG"] = "C.UTF-8"
            os.execv(binary, [binary, "CONFIG"])
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        # The opening draws the menu with its animation; wait until "Quit" is there and it rests.
        opening = bytearray()
        deadline = time.monotonic() + 10
        while b"Quit" not in opening and time.monotonic() < deadline:
            opening += read_until_quiet(fd, 1.0)
        opening += read_until_quiet(fd)
        steps = []
        for _ in range(3):
            os.write(fd, DOWN)
            steps.append(read_until_quiet(fd))
        os.kill(pid, signal.SIGTERM)
        read_until_quiet(fd, 2.0)
        os.waitpid(pid, 0)
    sizes = ", ".join(str(len(step)) for step in steps)
    print(f"CONFIG opening screen: {len(opening)} bytes; one menu step (Down): {sizes} bytes "
          f"(three steps in a row; a full repaint would be about {len(opening)})")


if __name__ == "__main__":
    main()
