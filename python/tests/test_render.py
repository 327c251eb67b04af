"""Pictures and movies without a display, the same as gravitas-render's."""

import numpy as np
import pytest

import gravitas
from conftest import GRAVITAS_RENDER, TEST_DATA, run_tool


def test_a_picture_is_gravitas_renders_first_frame(figure_eight, tmp_path):
    """Qt writes both PNG files from the pixels, so equal pixels give equal bytes."""
    run_tool(GRAVITAS_RENDER, "--size", "160x120", "--out", f"{tmp_path}/tool/", figure_eight)
    picture = gravitas.render(gravitas.load(figure_eight), size=(160, 120))
    assert picture.shape == (120, 160, 3) and picture.dtype == np.uint8
    with gravitas.Movie(f"{tmp_path}/ours/", size=(160, 120)) as movie:
        movie.add(picture)
    assert (tmp_path / "ours/frame-000001.png").read_bytes() == \
        (tmp_path / "tool/frame-000001.png").read_bytes()


def test_a_movie_of_steps_is_gravitas_renders(figure_eight, tmp_path):
    run_tool(GRAVITAS_RENDER, "--steps", 20, "--every", 10, "--view", "Figure eight (G = m = 1)",
             "--out", f"{tmp_path}/tool/", figure_eight)
    sim = gravitas.load(figure_eight)
    first = gravitas.render(sim, view="Figure eight (G = m = 1)")
    with gravitas.Movie(f"{tmp_path}/ours/", size=first.shape[1::-1], fps=30) as movie:
        movie.add(first)
        for _ in range(2):
            sim.step(10)
            movie.add(gravitas.render(sim))
    assert movie.frames == 3
    for n in (1, 2, 3):
        name = f"frame-00000{n}.png"
        assert (tmp_path / "ours" / name).read_bytes() == (tmp_path / "tool" / name).read_bytes()


def test_a_world_without_views_is_framed_around_its_bodies():
    sim = gravitas.Simulation()
    sim.add(radius=50.0, position=(1e6, 1e6, 0), color=(1, 0, 0))
    picture = gravitas.render(sim, size=(200, 100))
    red = (picture[:, :, 0] > 100) & (picture[:, :, 1] < 50)
    assert red.sum() > 0.2 * red.size
    # The body fills the middle (a grid line crosses its centre).
    assert red[40, 90] and not red[0, 0]
    assert gravitas.render(sim).shape == (480, 640, 3)


def test_an_mp4_movie_is_written_only_when_closed(figure_eight, tmp_path):
    target = tmp_path / "orbit.mp4"
    sim = gravitas.load(figure_eight)
    movie = gravitas.Movie(target, size=(161, 121))
    assert movie.size == (160, 120)
    movie.add(gravitas.render(sim, size=(320, 240)))  # scaled to the movie's size
    assert not target.exists()
    movie.close()
    assert target.read_bytes()[4:8] == b"ftyp"
    with pytest.raises(ValueError):
        movie.add(gravitas.render(sim, size=(160, 120)))
    with pytest.raises(RuntimeError):
        with gravitas.Movie(tmp_path / "cancelled.mp4", size=(64, 64)) as cancelled:
            cancelled.add(np.zeros((64, 64, 3), np.uint8))
            raise RuntimeError("stop")
    assert not (tmp_path / "cancelled.mp4").exists()


@pytest.mark.parametrize("call, error", [
    (lambda sim: gravitas.render(sim, view=1), IndexError),
    (lambda sim: gravitas.render(sim, view="none such"), KeyError),
    (lambda sim: gravitas.render(sim, size=(0, 10)), ValueError),
    (lambda sim: gravitas.render(sim, size=(100000, 10)), ValueError),
    (lambda sim: gravitas.render(sim, size=(10.5, 10)), TypeError),
    (lambda sim: gravitas.Movie("/no/such/folder/x.mp4", size=(64, 64)), gravitas.FileError),
    (lambda sim: gravitas.Movie("x.mp4", size=(1, 1)), ValueError),
    (lambda sim: gravitas.Movie("x.mp4", size=(64, 64), fps=0), ValueError),
])
def test_bad_pictures_are_refused(figure_eight, call, error):
    with pytest.raises(error):
        call(gravitas.load(figure_eight))


@pytest.mark.parametrize("frame", [np.zeros((8, 8, 3), np.float64), np.zeros((8, 8), np.uint8),
                                   np.zeros((8, 8, 4), np.uint8)])
def test_a_bad_frame_is_refused(frame, tmp_path):
    with gravitas.Movie(f"{tmp_path}/frames/", size=(8, 8)) as movie:
        with pytest.raises((TypeError, ValueError)):
            movie.add(frame)
        movie.add(np.zeros((8, 8, 3), np.uint8)[:, ::-1])  # not contiguous: copied
    assert movie.frames == 1
