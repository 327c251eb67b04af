"""The module steps as gravitas-run does, bit for bit, and reports the same diagnostics and
collisions."""

import pytest

import gravitas
from conftest import EXAMPLE_DOCUMENTS, GRAVITAS_RUN, run_tool

STEPS = 200


@pytest.mark.parametrize("document", EXAMPLE_DOCUMENTS, ids=lambda p: p.stem)
def test_each_step_logs_the_batch_runners_line(document, tmp_path):
    log = tmp_path / "log.tsv"
    run_tool(GRAVITAS_RUN, "--exact", "--steps", STEPS, "--log", log, document)
    sim = gravitas.load(document)
    lines = []
    for _ in range(STEPS):
        sim.step()
        lines.append(sim.log_line(exact=True))
    assert "".join(lines) == log.read_text()


@pytest.mark.parametrize("document", EXAMPLE_DOCUMENTS, ids=lambda p: p.stem)
def test_one_call_of_many_steps_on_any_threads_ends_in_the_same_bits(document, tmp_path):
    log = tmp_path / "log.tsv"
    run_tool(GRAVITAS_RUN, "--steps", STEPS, "--threads", 3, "--log", log, document)
    last_fixed = log.read_text().splitlines(keepends=True)[-1]
    for threads in (1, 4):
        sim = gravitas.load(document)
        sim.step(STEPS // 2, threads=threads)
        sim.step(STEPS - STEPS // 2)
        assert sim.log_line() == last_fixed


# Steps enough for the first collisions of each.
@pytest.mark.parametrize("name, steps", [("Bouncing Bodies", 1200), ("Head-On Merge", 700),
                                         ("Merging Star Cluster", 200)])
def test_diagnostics_and_events_are_the_batch_runners(name, steps, tmp_path):
    document = next(p for p in EXAMPLE_DOCUMENTS if p.stem == name)
    diagnostics, events = tmp_path / "diagnostics.tsv", tmp_path / "events.tsv"
    run_tool(GRAVITAS_RUN, "--steps", steps, "--log", "/dev/null",
             "--diagnostics", diagnostics, "--events", events, document)
    sim = gravitas.load(document)
    sim.step(steps // 3)
    sim.step(steps - steps // 3)

    header, *rows = [line.split("\t") for line in diagnostics.read_text().splitlines()]
    expected = dict(zip(header, map(float, rows[-1])))
    got = sim.diagnostics()
    for column, key in [("elapsed time", "elapsed_time"), ("kinetic energy", "kinetic_energy"),
                        ("potential energy", "potential_energy"),
                        ("total energy", "total_energy"), ("energy drift", "energy_drift"),
                        ("momentum drift", "momentum_drift"),
                        ("angular momentum drift", "angular_momentum_drift"),
                        ("bodies", "bodies"),
                        ("collision energy change", "collision_energy_change")]:
        assert got[key] == expected[column], column
    for axis, index in zip("xyz", range(3)):
        assert got["momentum"][index] == expected["momentum " + axis]
        assert got["angular_momentum"][index] == expected["angular momentum " + axis]

    header, *rows = [line.split("\t") for line in events.read_text().splitlines()]
    recorded = sim.events()
    assert rows, "the example has collisions within these steps"
    assert len(recorded) == len(rows)
    for event, row in zip(recorded, rows):
        fields = dict(zip(header, row))
        assert event.outcome == fields["outcome"]
        assert event.count == int(fields["count"])
        assert event.elapsed_time == float(fields["elapsed time"])
        assert (event.first.id, event.second.id) == (int(fields["first id"]),
                                                      int(fields["second id"]))
        assert event.first.name == fields["first name"]
        assert event.first.mass == float(fields["first mass"])
        assert event.second.radius == float(fields["second radius"])
        assert event.relative_speed == float(fields["relative speed"])
        assert event.energy_change == float(fields["energy change"])


def test_a_world_built_in_python_steps_as_its_saved_document(tmp_path):
    sim = gravitas.Simulation()
    sim.G = 1.0
    sim.time_step = 0.001
    sim.add(name="A", mass=1.0, radius=0.01, position=(0.97000436, -0.24308753, 0.0),
            velocity=(0.466203685, 0.43236573, 0.0))
    sim.add(name="B", mass=1.0, radius=0.01, position=(-0.97000436, 0.24308753, 0.0),
            velocity=(0.466203685, 0.43236573, 0.0))
    sim.add(name="C", mass=1.0, radius=0.01, velocity=(-0.93240737, -0.86473146, 0.0))
    document = tmp_path / "built.nbs"
    sim.save(document)
    log = tmp_path / "log.tsv"
    run_tool(GRAVITAS_RUN, "--exact", "--steps", 50, "--log", log, document)
    sim.step(50)
    assert sim.log_line(exact=True) == log.read_text().splitlines(keepends=True)[-1]
