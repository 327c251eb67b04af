#!/usr/bin/env python3
"""An ensemble of Solar System variants: how far Earth ends from where it would be when
Jupiter is a little heavier or lighter.

    PYTHONPATH=build/python python3 python/examples/solar_system_ensemble.py [YEARS]

Each variant scales Jupiter's mass and runs the example (one day a step) for YEARS years
(default 100); the bodies are read as numpy arrays, never body by body.
"""

import sys
from pathlib import Path

import numpy as np

import gravitas

DOCUMENT = Path(__file__).resolve().parents[2] / "examples" / "Solar System.nbs"
FACTORS = [0.9, 0.95, 1.0, 1.05, 1.1, 2.0]


def run(factor, days):
    sim = gravitas.load(DOCUMENT)
    masses = sim.masses.copy()
    masses[sim.names.index("Jupiter")] *= factor
    sim.masses = masses
    sim.step(days)
    return sim


def main():
    years = float(sys.argv[1]) if len(sys.argv) > 1 else 100.0
    days = round(years * 365.25)
    runs = {factor: run(factor, days) for factor in FACTORS}
    earth = runs[1.0].names.index("Earth")
    reference = runs[1.0].positions[earth]
    print(f"after {years:g} years ({days} steps of a day)")
    print("Jupiter's mass\tEarth's distance from the reference (AU)\tenergy drift")
    for factor, sim in runs.items():
        offset = np.linalg.norm(sim.positions[earth] - reference)
        print(f"{factor:g} x\t{offset:.3e}\t{sim.diagnostics()['energy_drift']:.2e}")


if __name__ == "__main__":
    main()
