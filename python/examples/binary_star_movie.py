#!/usr/bin/env python3
"""A rendered movie of the binary star with its circumbinary planet, without a display.

    PYTHONPATH=build/python python3 python/examples/binary_star_movie.py binary.mp4

A frame every 25 steps for one orbit of the planet (6,250 steps); a path that ends with "/"
gets numbered PNG pictures instead.
"""

import sys
from pathlib import Path

import gravitas

DOCUMENT = Path(__file__).resolve().parents[2] / "examples" / "Binary Star with Planet.nbs"

sim = gravitas.load(DOCUMENT)
with gravitas.Movie(sys.argv[1] if len(sys.argv) > 1 else "binary.mp4", (640, 480)) as movie:
    movie.add(gravitas.render(sim, size=movie.size))
    for _ in range(250):
        sim.step(25)
        movie.add(gravitas.render(sim, size=movie.size))
print(f"{movie.frames} frames")
