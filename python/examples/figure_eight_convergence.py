#!/usr/bin/env python3
"""The figure-eight orbit's energy error against the time step.

Runs the example over one period (t = 6.3259) at halved time steps and prints the largest
energy drift of each; with matplotlib it also plots them (log-log) into PICTURE.

    PYTHONPATH=build/python python3 python/examples/figure_eight_convergence.py [PICTURE.png]

Runge-Kutta's fourth order shows as a slope of about 4: each halving of the step divides the
error by about 16.
"""

import sys
from pathlib import Path

import gravitas

DOCUMENT = Path(__file__).resolve().parents[2] / "examples" / "Figure Eight.nbs"
PERIOD = 6.3259
SAMPLES = 200


def largest_drift(time_step):
    sim = gravitas.load(DOCUMENT)
    sim.time_step = time_step
    steps = round(PERIOD / time_step)
    largest = 0.0
    for _ in range(SAMPLES):
        sim.step(steps // SAMPLES)
        largest = max(largest, sim.diagnostics()["energy_drift"])
    return largest


def main():
    steps = [0.02 / 2**k for k in range(6)]
    drifts = [largest_drift(dt) for dt in steps]
    print("time step\tlargest energy drift\tratio to the step before")
    for i, (dt, drift) in enumerate(zip(steps, drifts)):
        ratio = f"{drifts[i - 1] / drift:.1f}" if i else ""
        print(f"{dt:g}\t{drift:.3e}\t{ratio}")
    if len(sys.argv) > 1:
        try:
            import matplotlib
        except ImportError:
            print("matplotlib is not installed (python3-matplotlib): no plot", file=sys.stderr)
            return
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt

        fig, ax = plt.subplots(figsize=(6, 4))
        ax.loglog(steps, drifts, "o-", label="largest energy drift over a period")
        ax.loglog(steps, [drifts[0] * (dt / steps[0]) ** 4 for dt in steps], "--",
                  label="slope 4")
        ax.set_xlabel("time step")
        ax.set_ylabel("|E - E0| / |E0|")
        ax.set_title("Figure eight: fourth-order Runge-Kutta")
        ax.legend()
        fig.tight_layout()
        fig.savefig(sys.argv[1])


if __name__ == "__main__":
    main()
