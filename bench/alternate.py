#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs whole commands in turn, one run of each per round (the order turning
round by round), so that every command meets the same moments of a shared
machine's load, and prints each one's median wall time in milliseconds, one
a line, in the order given.

usage: bench/alternate.py ROUNDS COMMAND...
"""
import shlex
import statistics
import subprocess
import sys
import time

rounds = int(sys.argv[1])
commands = [shlex.split(c) for c in sys.argv[2:]]
times = [[] for _ in commands]
for r in range(-1, rounds):  # round -1 warms the caches up and is not kept
    for k in range(len(commands)):
        n = (k + max(r, 0)) % len(commands)
        start = time.perf_counter()
        subprocess.run(commands[n], check=True, stdout=subprocess.DEVNULL)
        if r >= 0:
            times[n].append(time.perf_counter() - start)
for t in times:
    print(f"{statistics.median(t) * 1000:.2f}")
