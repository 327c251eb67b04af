#!/usr/bin/env python3
"""The Python module's costs beside the batch runner's, measured in one run.

    PYTHONPATH=build/python /usr/bin/python3 bench/python/bench_python.py \
        [--runner build/tools/gravitas-run] [--threads N] [--rounds R]

1. 1,000 steps of 3,000 bodies: gravitas-run --log /dev/null (the whole process) against
   gravitas.load + sim.step(1000) in this process, same document and threads, alternated
   rounds; the medians and their ratio.
2. The overhead of a call: sim.step() of the 3-body figure eight, one step a call, against the
   time a step takes inside one call of many steps.
3. Reading sim.positions of 100,000 bodies.
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import numpy as np

import gravitas

REPO = Path(__file__).resolve().parents[2]


def cloud(bodies, seed=1):
    """Bodies far enough apart that none touch in the run."""
    rng = np.random.default_rng(seed)
    sim = gravitas.Simulation()
    sim.G, sim.time_step = 1.0, 0.001
    for _ in range(bodies):
        sim.add(radius=1e-6)
    sim.positions = rng.normal(size=(bodies, 3))
    sim.velocities = rng.normal(scale=0.1, size=(bodies, 3))
    sim.masses = np.full(bodies, 1.0 / bodies)
    return sim


def steps_against_runner(runner, threads, rounds, document):
    runs, ours, ours_step = [], [], []
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run([runner, "--steps", "1000", "--threads", str(threads), "--log",
                        "/dev/null", document], check=True)
        runs.append(time.perf_counter() - start)
        start = time.perf_counter()
        sim = gravitas.load(document)
        loaded = time.perf_counter()
        sim.step(1000, threads=threads)
        done = time.perf_counter()
        ours.append(done - start)
        ours_step.append(done - loaded)
    runner_median, ours_median = statistics.median(runs), statistics.median(ours)
    print(f"3,000 bodies, 1,000 steps, {threads} threads, {rounds} rounds (medians)")
    print(f"  gravitas-run --log /dev/null   {runner_median:8.3f} s   (range "
          f"{min(runs):.3f} to {max(runs):.3f})")
    print(f"  load + sim.step(1000)          {ours_median:8.3f} s   (range "
          f"{min(ours):.3f} to {max(ours):.3f}); the steps alone {statistics.median(ours_step):.3f}")
    print(f"  speed of the module / runner   {runner_median / ours_median:8.3f}")


def call_overhead(document):
    sim = gravitas.load(document)
    sim.step(1000)
    many = 200_000
    best_inside, best_calls = float("inf"), float("inf")
    for _ in range(5):
        start = time.perf_counter()
        sim.step(many)
        best_inside = min(best_inside, (time.perf_counter() - start) / many)
        start = time.perf_counter()
        for _ in range(many):
            sim.step()
        best_calls = min(best_calls, (time.perf_counter() - start) / many)
    print("figure eight, one step a call against one call of 200,000 steps (best of 5)")
    print(f"  a step inside one call         {best_inside * 1e9:8.0f} ns")
    print(f"  sim.step() a step              {best_calls * 1e9:8.0f} ns")
    print(f"  overhead of a call             {(best_calls - best_inside) * 1e9:8.0f} ns")


def positions_read():
    sim = cloud(100_000)
    times = []
    for _ in range(50):
        start = time.perf_counter()
        positions = sim.positions
        times.append(time.perf_counter() - start)
    assert positions.shape == (100_000, 3)
    print("sim.positions of 100,000 bodies (50 reads)")
    print(f"  median {statistics.median(times) * 1e3:.3f} ms, best {min(times) * 1e3:.3f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runner", default=str(REPO / "build/tools/gravitas-run"))
    parser.add_argument("--threads", type=int, default=max(1, len(os.sched_getaffinity(0)) - 1))
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    print(f"load average {os.getloadavg()[0]:.1f}, {len(os.sched_getaffinity(0))} processors")
    with tempfile.TemporaryDirectory() as scratch:
        document = os.path.join(scratch, "cloud.nbs")
        cloud(3000).save(document)
        steps_against_runner(options.runner, options.threads, options.rounds, document)
    call_overhead(REPO / "examples/Figure Eight.nbs")
    positions_read()
    print(f"load average {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
