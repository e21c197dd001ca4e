#!/usr/bin/env python3
"""Where the loops of random standard machines begin, against turing-run.

usage: bench/loop-starts.py TURING_RUN STATES COUNT [SEED]

Draws COUNT machines with STATES states and two symbols (each transition a
uniform choice of symbol, direction and next state or halt), converts each
with --import, runs it blank with --json at 10^7 ticks and, for every loop
found, replays the machine transition by transition to find the first
transition from which it repeats with the period and shift turing-run gives
(the same state, the head the shift further on, the cells read in one
period alike, and for a walk only blank tape ahead). An imported transition
is two steps, so that first step is twice the transition. Prints one line:
the machines, the outcomes (loops proven by a decider under their kind),
and the reported start minus the replayed one over the loops replayed
(loops that begin beyond the replay's reach are counted apart).
"""
import json
import random
import subprocess
import sys
import tempfile

MAX_TICKS = 10_000_000
# The replay keeps one configuration per transition: up to this many.
MAX_REPLAYED = 20_000


def random_notation(rng, states):
    names = "ABCDEFGHIJKLMNOPQRSTUVWXY"[:states]
    rows = []
    for _ in range(states):
        row = ""
        for _ in range(2):
            target = rng.randrange(states + 1)
            row += str(rng.randrange(2)) + rng.choice("LR") + (names[target] if target < states else "Z")
        rows.append(row)
    return "_".join(rows)


def configurations(notation, count):
    """The state, head and tape before each of the first `count` transitions."""
    table = {}
    for state, row in enumerate(notation.split("_")):
        for symbol in range(2):
            write, move, target = row[3 * symbol], row[3 * symbol + 1], row[3 * symbol + 2]
            table[(state, symbol)] = (int(write), 1 if move == "R" else -1, None if target == "Z" else ord(target) - 65)
    state, head, tape = 0, 0, {}
    kept = []
    while len(kept) < count and state is not None:
        kept.append((state, head, dict(tape)))
        write, move, state = table[(state, tape.get(head, 0))]
        tape[head] = write
        head += move
    return kept


def repeats(kept, k, period, shift):
    state, head, tape = kept[k]
    later_state, later_head, later_tape = kept[k + period]
    if later_state != state or later_head != head + shift:
        return False
    heads = [kept[i][1] for i in range(k, k + period)]
    low, high = min(heads), max(heads)
    if any(tape.get(x, 0) != later_tape.get(x + shift, 0) for x in range(low, high + 1)):
        return False
    marks = [x for x, v in tape.items() if v != 0]
    if shift > 0 and marks and max(marks) > high:
        return False
    if shift < 0 and marks and min(marks) < low:
        return False
    return True


def first_transition(notation, loop):
    period = loop["period"] // 2
    reported = loop["fromStep"] // 2
    if loop["period"] % 2 or reported + period + 1 > MAX_REPLAYED:
        return None
    kept = configurations(notation, reported + period + 1)
    for shift in {loop["shift"], -loop["shift"]}:
        for k in range(reported + 1):
            if k + period < len(kept) and repeats(kept, k, period, shift):
                return k
    return None


def main():
    turing_run, states, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    outcomes = {}
    differences = []
    beyond = 0
    with tempfile.NamedTemporaryFile(suffix=".mt") as program:
        for _ in range(count):
            notation = random_notation(rng, states)
            with open(program.name, "wb") as out:
                out.write(subprocess.run([turing_run, "--import", notation], capture_output=True, check=True).stdout)
            run = subprocess.run([turing_run, "--json", "--max-ticks", str(MAX_TICKS), program.name],
                                 capture_output=True, check=True)
            machine = json.loads(run.stdout)
            loop = machine.get("Loop")
            # A loop proven otherwise than by a configuration seen again is
            # counted by its kind; it has no period to replay.
            outcome = machine["Outcome"] if not loop or loop["kind"] in ("repeats", "walks") else loop["kind"]
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
            if outcome != "loops":
                continue
            first = first_transition(notation, machine["Loop"])
            if first is None:
                beyond += 1
            else:
                differences.append(machine["Loop"]["fromStep"] - 2 * first)
    differences.sort()
    summary = ", ".join(f"{name} {n}" for name, n in sorted(outcomes.items()))
    spread = f"min {differences[0]}, median {differences[len(differences) // 2]}, max {differences[-1]}" if differences else "none"
    print(f"{count} machines of {states} states: {summary}; reported minus replayed start over "
          f"{len(differences)} loops: {spread}, {sum(1 for d in differences if d != 0)} not 0; "
          f"{beyond} beyond the replay")


if __name__ == "__main__":
    main()
