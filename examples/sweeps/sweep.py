#!/usr/bin/env python3
"""Runs a Gravitas sweep with the Python module gravitas on this machine, then joins the
summaries into one table in case order.

    sweep.py [DOCUMENT.nbs [CASES.csv [STEPS [OUT [JOBS]]]]]

The cases run in JOBS worker processes (default: the processors this process may use), each
writing OUT/summaries/NAME-K.csv as gravitas-run --summary does: the rows are gravitas-run's but
for the wall time. Without arguments it sweeps the restitution of "Bouncing Bodies" (examples/)
over 20 cases into sweep-out/. The exit status is 3 when cases are missing from the joined
table (each failed case is named on standard error).

The heart of it, for a sweep of your own:

    sim = gravitas.load(document, cases="restitution.csv", case=k)
    sim.step(4000, threads=1)
    sim.write_summary(f"sweep-out/summaries/{k}.csv")
    ...
    missing = gravitas.collect_summaries("sweep-out/summaries", "sweep-out/summary.csv",
                                         cases="restitution.csv")
"""

import multiprocessing
import os
import sys
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

import gravitas

HERE = Path(__file__).resolve().parent


def run_case(document, cases, case, steps, summary):
    sim = gravitas.load(document, cases=cases, case=case)
    # One thread a case: the cases themselves fill the processors.
    sim.step(steps, threads=1)
    sim.write_summary(summary)


def main(argv):
    document = Path(argv[1] if len(argv) > 1 else HERE.parent / "Bouncing Bodies.nbs")
    cases = Path(argv[2] if len(argv) > 2 else HERE / "restitution.csv")
    steps = int(argv[3]) if len(argv) > 3 else 4000
    out = Path(argv[4] if len(argv) > 4 else "sweep-out")
    jobs = int(argv[5]) if len(argv) > 5 else len(os.sched_getaffinity(0))

    count = gravitas.case_count(cases)
    summaries = out / "summaries"
    summaries.mkdir(parents=True, exist_ok=True)
    # Fresh interpreters, not forks of this one: a fork takes over whatever threads it has.
    context = multiprocessing.get_context("spawn")
    failed = 0
    with ProcessPoolExecutor(max_workers=jobs, mp_context=context) as pool:
        runs = {
            pool.submit(run_case, document, cases, k, steps,
                        summaries / f"{document.stem}-{k}.csv"): k
            for k in range(count)
        }
        for run in as_completed(runs):
            if run.exception() is not None:
                failed += 1
                print(f"sweep.py: case {runs[run]}: {run.exception()}", file=sys.stderr)
    if failed:
        print(f"sweep.py: {failed} of {count} cases failed", file=sys.stderr)

    # Joined even when cases failed: the table holds every summary there is.
    joined = out / "summary.csv"
    missing = gravitas.collect_summaries(summaries, joined, cases=cases)
    if missing:
        print(f"sweep.py: {joined}: {len(missing)} of {count} cases missing: "
              f"{', '.join(map(str, missing))}", file=sys.stderr)
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
