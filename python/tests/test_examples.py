"""The examples in python/examples run and say what they show."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[1] / "examples"


@pytest.mark.parametrize("script, arguments, expect", [
    ("figure_eight_convergence.py", [], "0.000625\t"),
    ("solar_system_ensemble.py", ["2"], "after 2 years (730 steps of a day)"),
    ("binary_star_movie.py", ["{tmp}/frames/"], "251 frames"),
])
def test_an_example_runs(script, arguments, expect, tmp_path):
    done = subprocess.run(
        [sys.executable, str(EXAMPLES / script), *(a.format(tmp=tmp_path) for a in arguments)],
        capture_output=True, text=True, timeout=300, env=os.environ, check=True)
    assert expect in done.stdout
