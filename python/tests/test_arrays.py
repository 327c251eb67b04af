"""The bodies as arrays: read-only copies, whole arrays written with the palettes' checks."""

import numpy as np
import pytest

import gravitas


@pytest.fixture
def sim(figure_eight):
    return gravitas.load(figure_eight)


@pytest.mark.parametrize("name", ["positions", "velocities", "masses", "radii", "ids", "colors"])
def test_an_array_handed_out_is_a_read_only_copy(sim, name):
    array = getattr(sim, name)
    assert not array.flags.writeable
    with pytest.raises(ValueError, match="read-only"):
        array[0] = 5
    copy = np.array(array)
    copy[0] = 0.25
    np.testing.assert_array_equal(getattr(sim, name), array)


def test_arrays_follow_the_body_list(sim):
    assert sim.positions.shape == (3, 3) and sim.positions.dtype == np.float64
    assert sim.ids.dtype == np.int32 and sim.colors.dtype == np.float32
    assert sim.masses.shape == (3,) and len(sim) == 3
    first = sim.log_line(exact=True).split("\t")
    assert first[1] == sim.names[0]
    assert [float(v) for v in first[2:5]] == list(sim.positions[0])
    assert [float(v) for v in first[5:8]] == list(sim.velocities[0])


def test_whole_arrays_are_written_and_step_from_there(sim, figure_eight):
    twin = gravitas.load(figure_eight)
    moved = sim.positions * 1.5
    sim.positions = moved
    sim.velocities = sim.velocities.astype(np.float32)  # any numbers numpy converts
    sim.masses = [2, 2, 2]
    sim.radii = np.full(3, 0.02)
    sim.colors = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    sim.names = ["a", "b\tc", "\u00fc" * 200]
    np.testing.assert_array_equal(sim.positions, moved)
    assert sim.names == ["a", "b\tc", "\u00fc" * 127]  # cut to the 254-byte name field
    assert sim.colors[1].tolist() == [0, 1, 0]
    twin.positions = moved
    twin.velocities = sim.velocities
    twin.masses = sim.masses
    twin.radii = sim.radii
    twin.names = sim.names
    sim.step(20)
    twin.step(20)
    assert sim.log_line(exact=True) == twin.log_line(exact=True)


@pytest.mark.parametrize("name, value, error, message", [
    ("positions", np.zeros((2, 3)), ValueError, r"shape \(3, 3\), not \(2, 3\)"),
    ("positions", np.zeros(9), ValueError, r"shape \(3, 3\), not \(9,\)"),
    ("velocities", [["a", "b", "c"]] * 3, TypeError, "numbers, not of dtype <U1"),
    ("masses", np.zeros((3, 1)), ValueError, r"shape \(3,\), not \(3, 1\)"),
    ("masses", [1 + 2j, 1, 1], TypeError, "numbers"),
    ("radii", None, TypeError, "numbers"),
    ("colors", [[0, 0, 2]] * 3, ValueError, "from 0 to 1"),
    ("colors", [[0, 0, float("nan")]] * 3, ValueError, "from 0 to 1"),
    ("names", ["a", "b"], ValueError, "one name a body, 3, not 2"),
    ("names", ["a", "b", "line\nbreak"], ValueError, "control characters other than tab"),
    ("names", ["a", "b", 3], TypeError, "str"),
])
def test_a_bad_array_is_refused_and_changes_nothing(sim, name, value, error, message):
    before = sim.log_line(exact=True)
    with pytest.raises(error, match=message):
        setattr(sim, name, value)
    assert sim.log_line(exact=True) == before


def test_values_that_are_not_finite_are_kept_as_the_palettes_keep_them(sim):
    sim.positions = [[float("inf"), 0, 0], [0, float("nan"), 0], [0, 0, 0]]
    assert np.isinf(sim.positions[0, 0]) and np.isnan(sim.positions[1, 1])


def test_bodies_are_added_and_removed_by_id():
    sim = gravitas.Simulation()
    first = sim.add()
    second = sim.add(name="Moon", mass=7.3e22, radius=1.7e6, position=[3.8e8, 0, 0],
                     velocity=np.array([0, 1022.0, 0]), color=(0.8, 0.8, 0.8))
    assert (first, second) == (100, 101)
    assert sim.names == ["Body 0", "Moon"]  # numbered as the application numbers them
    assert sim.masses.tolist() == [1.0, 7.3e22]
    assert sim.colors[0].tolist() == pytest.approx([0.5, 0.5, 0.5])
    sim.remove(first)
    assert sim.ids.tolist() == [101]
    with pytest.raises(KeyError):
        sim.remove(first)
    assert sim.add() == 102
    for bad in [dict(name="tab\x07"), dict(position=(1, 2)), dict(color=(0, 0, -1))]:
        with pytest.raises((ValueError, TypeError)):
            sim.add(**bad)
    assert len(sim) == 2


@pytest.mark.parametrize("setting, value, error", [
    ("collisions", "squash", ValueError), ("name", "a\rb", ValueError),
    ("G", "big", TypeError), ("adaptive", "yes", TypeError)])
def test_world_settings_are_checked(setting, value, error):
    sim = gravitas.Simulation()
    with pytest.raises(error):
        setattr(sim, setting, value)


def test_world_settings_reach_the_saved_document(tmp_path):
    sim = gravitas.Simulation()
    sim.G, sim.time_step, sim.adaptive, sim.restitution = 2.5, 0.125, True, 0.75
    sim.collisions, sim.name = "bounce", "Trial"
    sim.save(tmp_path / "w.nbs")
    back = gravitas.load(tmp_path / "w.nbs")
    assert (back.G, back.time_step, back.adaptive, back.restitution, back.collisions,
            back.name) == (2.5, 0.125, True, 0.75, "bounce", "Trial")


@pytest.mark.parametrize("n, threads, error", [
    (-1, None, ValueError), (1, 0, ValueError), (1, 257, ValueError), (1, 2.0, TypeError),
    ("3", None, TypeError)])
def test_bad_step_arguments_raise_before_any_step(sim, n, threads, error):
    with pytest.raises(error):
        sim.step(n, threads=threads)
    assert sim.elapsed_time == 0.0
