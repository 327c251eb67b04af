"""What the tests of the gravitas module share: the batch tools, the examples, a runner."""

import os
import subprocess
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]


def _path(variable, default):
    return Path(os.environ.get(variable, default))


GRAVITAS_RUN = _path("GRAVITAS_RUN", REPO / "build/tools/gravitas-run")
GRAVITAS_RENDER = _path("GRAVITAS_RENDER", REPO / "build/tools/gravitas-render")
EXAMPLES = _path("GRAVITAS_EXAMPLES", REPO / "examples")
TEST_DATA = _path("GRAVITAS_TEST_DATA", REPO / "tests/data")
EXAMPLE_DOCUMENTS = sorted(EXAMPLES.glob("*.nbs"))

# Nothing here may need a display.
os.environ.pop("DISPLAY", None)
os.environ.pop("WAYLAND_DISPLAY", None)


def run_tool(tool, *arguments, check=True):
    """Runs a batch tool; returns the finished process, its output as text."""
    return subprocess.run(
        [str(tool), *map(str, arguments)],
        capture_output=True,
        text=True,
        check=check,
        timeout=300,
    )


@pytest.fixture
def figure_eight():
    return EXAMPLES / "Figure Eight.nbs"
