"""The Gravitas engine, its documents and pictures, from Python.

    import gravitas
    sim = gravitas.load("Figure Eight.nbs")
    sim.step(1000)
    print(sim.positions, sim.energy())

The steps are those of gravitas-run and the desktop program, bit for bit.
"""

from ._gravitas import (
    CollisionBody,
    CollisionEvent,
    DocumentWarning,
    FileError,
    Movie,
    RenderError,
    Simulation,
    __version__,
    case_count,
    collect_summaries,
    load,
    render,
)

__all__ = [
    "CollisionBody",
    "CollisionEvent",
    "DocumentWarning",
    "FileError",
    "Movie",
    "RenderError",
    "Simulation",
    "case_count",
    "collect_summaries",
    "load",
    "render",
]
