#!/usr/bin/env python3
"""Random standard machines from a blank tape through turing-run: how many end
with a verdict (halted, stuck or loops) and how many at the tick limit.

usage: bench/proven-share.py TURING_RUN STATES COUNT MAX_TICKS SEED

Each machine's transitions are drawn uniformly: the digit to write (0 or 1),
the direction (L or R) and the next state (A ... or Z, the halt). The
machine is converted with --import and run with --json. Besides the whole
set it counts the machines that did not halt within 10^6 standard steps
(2 * 10^6 step calls: each standard step is a write and a move), and lists
the first of those left at the limit."""
import collections
import json
import os
import random
import subprocess
import sys
import tempfile

runner, states, count, max_ticks, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], int(sys.argv[5])
draw = random.Random(seed)
targets = "ABCDEFGHIJ"[:states] + "Z"


def machine():
    return "_".join(
        "".join(draw.choice("01") + draw.choice("LR") + draw.choice(targets) for _ in range(2)) for _ in range(states)
    )


every = collections.Counter()
long_runs = collections.Counter()
left = []
with tempfile.TemporaryDirectory() as folder:
    program = os.path.join(folder, "machine.mt")
    for _ in range(count):
        notation = machine()
        with open(program, "wb") as out:
            out.write(subprocess.run([runner, "--import", notation], capture_output=True, check=True).stdout)
        run = json.loads(subprocess.run([runner, "--json", "--max-ticks", max_ticks, program], capture_output=True).stdout)
        verdict = run["Outcome"] + (" " + run["Loop"]["kind"] if run["Outcome"] == "loops" else "")
        every[verdict] += 1
        if run["Outcome"] != "halted" and run["Steps"] > 2000000:
            long_runs[verdict] += 1
        if run["Outcome"] == "limit":
            left.append(notation)
print(f"{states} states, {count} machines: {dict(sorted(every.items()))}")
print(f"  not halted after 10^6 standard steps: {dict(sorted(long_runs.items()))}")
print(f"  at the limit: {len(left)} {' '.join(left[:20])}")
