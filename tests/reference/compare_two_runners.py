"""Runs the same documents through two builds of `gravitas-run --exact` (say x86-64 and arm64
under qemu-user, or two vector widths) and compares their logs and diagnostics byte for byte:
the documents given, then the edge cases and seeded random documents of compare_with_runner.py.

usage: compare_two_runners.py RUNNER_A RUNNER_B [DOCUMENT.nbs...] [--steps N] [--count N]
       [--seed S] [--jobs J]
A runner may be a command with arguments ("qemu-aarch64 -L /usr/aarch64-linux-gnu gravitas-run").
Prints one line per document that differs, then how many are identical, differ only in the signs
of NaNs, or differ in a number. Exit status 0 when none differs in a number, 1 otherwise.
"""

import argparse
import os
import plistlib
import random
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_with_runner as documents  # noqa: E402


def outputs(runner, path, steps, tmp, tag):
    diagnostics = os.path.join(tmp, tag + ".diagnostics")
    got = subprocess.run(
        shlex.split(runner)
        + ["--steps", str(steps), "--exact", "--diagnostics", diagnostics, path],
        capture_output=True,
        timeout=600,
    )
    with open(diagnostics, "rb") as f:
        return got.returncode, got.stdout + b"\n--\n" + f.read()


def first_difference(a, b):
    for line, (x, y) in enumerate(zip(a.split(b"\n"), b.split(b"\n")), start=1):
        if x != y:
            for x_field, y_field in zip(x.split(b"\t"), y.split(b"\t")):
                if x_field != y_field:
                    return "line %d: %s against %s" % (line, x_field.decode(), y_field.decode())
    return "%d lines against %d" % (a.count(b"\n"), b.count(b"\n"))


def compare(runner_a, runner_b, name, doc, path, steps):
    """Returns (name, 'same' | 'nan signs' | 'numbers', what differs first)."""
    with tempfile.TemporaryDirectory() as tmp:
        if path is None:
            path = os.path.join(tmp, "doc.nbs")
            with open(path, "wb") as f:
                plistlib.dump(doc, f)
        status_a, a = outputs(runner_a, path, steps, tmp, "a")
        status_b, b = outputs(runner_b, path, steps, tmp, "b")
    if status_a != status_b:
        return name, "numbers", "exit %d against %d" % (status_a, status_b)
    if a == b:
        return name, "same", ""
    unsigned = documents.without_nan_signs
    if unsigned(a) == unsigned(b):
        return name, "nan signs", first_difference(a, b)
    return name, "numbers", first_difference(unsigned(a), unsigned(b))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("runner_a")
    p.add_argument("runner_b")
    p.add_argument("documents", nargs="*")
    p.add_argument("--steps", type=int, default=200, help="steps of each document given")
    p.add_argument("--count", type=int, default=200, help="random documents")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    a = p.parse_args()
    cases = [(os.path.basename(d), None, d, a.steps) for d in a.documents]
    cases += [(name, doc, None, steps) for name, doc, steps in documents.boundary_documents()]
    for i in range(a.count):
        doc, steps = documents.random_document(random.Random("%d/%d" % (a.seed, i)))
        cases.append(("random document %d/%d" % (a.seed, i), doc, None, steps))
    with ProcessPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        results = list(
            pool.map(compare, *zip(*[(a.runner_a, a.runner_b) + case for case in cases]))
        )
    for name, kind, what in results:
        if kind != "same":
            print("%s: %s (%s)" % (name, "NaN signs only" if kind == "nan signs" else kind, what))
    counts = {kind: sum(1 for _, k, _ in results if k == kind) for kind in ("same", "nan signs", "numbers")}
    print(
        "%d documents: %d identical, %d differ in the signs of NaNs only, %d differ in numbers"
        % (len(results), counts["same"], counts["nan signs"], counts["numbers"])
    )
    return 1 if counts["numbers"] else 0


if __name__ == "__main__":
    sys.exit(main())
