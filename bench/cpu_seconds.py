#!/usr/bin/env python3
"""Runs a command once and prints its processor time (user + system, in seconds, to the
microsecond, from wait4) and its peak memory in KiB. Its output goes to /dev/null.

Usage: bench/cpu_seconds.py COMMAND [ARGUMENT...]
"""
import os
import subprocess
import sys

with open(os.devnull, "wb") as null:
    child = subprocess.Popen(sys.argv[1:], stdout=null, stderr=null)
    _, _, usage = os.wait4(child.pid, 0)
print(f"{usage.ru_utime + usage.ru_stime:.6f} {usage.ru_maxrss}")
