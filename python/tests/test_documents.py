"""Documents: round trips, the design, and the application's errors and notices."""

import shutil
import warnings

import numpy as np
import pytest

import gravitas
from conftest import EXAMPLE_DOCUMENTS, GRAVITAS_RUN, TEST_DATA, run_tool

ARRAYS = ["positions", "velocities", "masses", "radii", "ids", "colors", "names"]


def same_bodies(a, b):
    for name in ARRAYS:
        np.testing.assert_array_equal(getattr(a, name), getattr(b, name), err_msg=name)
    assert (a.G, a.time_step, a.adaptive, a.collisions, a.restitution, a.name, a.views) == \
        (b.G, b.time_step, b.adaptive, b.collisions, b.restitution, b.name, b.views)


@pytest.mark.parametrize("document", EXAMPLE_DOCUMENTS, ids=lambda p: p.stem)
def test_a_saved_document_is_the_batch_runners_and_loads_back_the_same(document, tmp_path):
    ours, theirs = tmp_path / "ours.nbs", tmp_path / "theirs.nbs"
    sim = gravitas.load(document)
    sim.save(ours)
    run_tool(GRAVITAS_RUN, "--steps", 0, "--log", "/dev/null", "--save", theirs, document)
    assert ours.read_bytes() == theirs.read_bytes()
    same_bodies(gravitas.load(ours), sim)


def test_the_design_is_the_state_at_load_until_set_design(figure_eight, tmp_path):
    sim = gravitas.load(figure_eight)
    at_load = gravitas.load(figure_eight)
    sim.step(100)
    sim.save(tmp_path / "design.nbs", state="design")
    same_bodies(gravitas.load(tmp_path / "design.nbs"), at_load)
    # Saving the design leaves the simulation where it was.
    assert sim.elapsed_time == pytest.approx(0.1)

    sim.set_design()
    sim.step(100)
    sim.save(tmp_path / "later.nbs", state="design")
    stepped = gravitas.load(figure_eight)
    stepped.step(100)
    same_bodies(gravitas.load(tmp_path / "later.nbs"), stepped)


def test_a_world_built_in_python_has_its_creation_as_design(tmp_path):
    sim = gravitas.Simulation()
    sim.save(tmp_path / "empty.nbs", state="design")
    sim.add(name="Sun", mass=2e30, radius=7e8, color=(1.0, 0.8, 0.2))
    sim.G = 6.674e-11
    sim.save(tmp_path / "still-empty.nbs", state="design")
    assert (tmp_path / "still-empty.nbs").read_bytes() == (tmp_path / "empty.nbs").read_bytes()
    sim.set_design()
    sim.save(tmp_path / "sun.nbs", state="design")
    sun = gravitas.load(tmp_path / "sun.nbs")
    same_bodies(sun, sim)
    assert sun.names == ["Sun"] and len(sun.views) == 0


def test_a_path_may_be_bytes_or_a_path_like(figure_eight, tmp_path):
    odd = tmp_path / "Figure \u00e9ight.nbs"
    shutil.copy(figure_eight, odd)
    for path in (odd, str(odd), bytes(odd)):
        assert len(gravitas.load(path)) == 3


@pytest.mark.parametrize("case", ["missing", "folder", "not a property list", "missing folder"])
def test_file_errors_are_the_batch_runners_messages(case, figure_eight, tmp_path):
    """Each failure raises FileError with the message gravitas-run prints."""
    bad = tmp_path / "bad.plist"
    bad.write_text("not <xml")
    if case == "missing folder":
        target = tmp_path / "no such folder" / "out.nbs"
        with pytest.raises(gravitas.FileError) as raised:
            gravitas.load(figure_eight).save(target)
        tool = run_tool(GRAVITAS_RUN, "--steps", 0, "--save", target, figure_eight, check=False)
    else:
        path = {"missing": tmp_path / "missing.nbs", "folder": tmp_path,
                "not a property list": bad}[case]
        with pytest.raises(gravitas.FileError) as raised:
            gravitas.load(path)
        tool = run_tool(GRAVITAS_RUN, "--steps", 0, path, check=False)
    assert isinstance(raised.value, OSError)
    assert tool.returncode == 1
    assert tool.stderr == f"gravitas-run: {raised.value}\n"
    assert not (tmp_path / "no such folder").exists()


def test_values_that_are_not_finite_load_with_the_batch_runners_notice(figure_eight, tmp_path):
    document = tmp_path / "nan.nbs"
    sim = gravitas.load(figure_eight)
    sim.masses = [1.0, float("nan"), float("inf")]
    sim.save(document)
    with pytest.warns(gravitas.DocumentWarning) as caught:
        loaded = gravitas.load(document)
    assert np.isnan(loaded.masses[1]) and np.isinf(loaded.masses[2])
    tool = run_tool(GRAVITAS_RUN, "--steps", 0, document)
    assert [f"gravitas-run: {w.message}\n" for w in caught] == tool.stderr.splitlines(keepends=True)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        gravitas.load(figure_eight)
