"""The Gravitas engine, its documents and pictures, from Python."""

import os
from types import TracebackType
from typing import Literal, Sequence, TypedDict, Union

import numpy as np
import numpy.typing as npt

__version__: str

PathLike = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
ArrayLike = npt.ArrayLike

class FileError(OSError):
    """A document, picture or movie that could not be read or written.

    The message is the application's, "FILE: reason".
    """

class RenderError(RuntimeError):
    """No OpenGL context could be had to draw without a display."""

class DocumentWarning(UserWarning):
    """What a load changed to stay within the limits, or values it kept that are not finite."""

class CollisionBody:
    """One body of a collision as it was just before the contact."""

    @property
    def id(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def mass(self) -> float: ...
    @property
    def radius(self) -> float: ...

class CollisionEvent:
    """A merge or a bounce, as the collision table and gravitas-run --events record it."""

    @property
    def elapsed_time(self) -> float:
        """The elapsed time at the end of the step the contact happened in."""
    @property
    def outcome(self) -> Literal["merge", "bounce"]: ...
    @property
    def count(self) -> int:
        """The steps in a row in which the pair bounced."""
    @property
    def first(self) -> CollisionBody:
        """The earlier body in the list (the survivor of a merge)."""
    @property
    def second(self) -> CollisionBody: ...
    @property
    def relative_speed(self) -> float: ...
    @property
    def energy_change(self) -> float:
        """What the collision changed the total energy by, over all its bounces."""

class Diagnostics(TypedDict):
    """The columns of gravitas-run --diagnostics."""

    elapsed_time: float
    kinetic_energy: float
    potential_energy: float
    total_energy: float
    energy_drift: float
    momentum: npt.NDArray[np.float64]
    momentum_drift: float
    angular_momentum: npt.NDArray[np.float64]
    angular_momentum_drift: float
    bodies: int
    collision_energy_change: float

class Simulation:
    """A world of bodies, stepped exactly as gravitas-run steps it.

    Simulation() is an empty world with the application's defaults and no views;
    load(path) opens a document. One thread at a time is inside a simulation: a
    call from another thread waits for the one in progress (a long step) to end.

    The body arrays are copies in the order of the body list, marked read-only
    (writing into one raises ValueError); assign a whole array to change them.
    """

    def __init__(self) -> None:
        """An empty world with the defaults and no views; that is also its design."""
    G: float
    """The gravitational constant."""
    time_step: float
    """The time step (the adaptive step's start)."""
    adaptive: bool
    """Adaptive time stepping."""
    restitution: float
    """The coefficient of restitution of bounces."""
    collisions: Literal["merge", "bounce"]
    """"merge": bodies that touch merge; "bounce": they bounce with the restitution."""
    name: str
    """The world's name."""
    @property
    def elapsed_time(self) -> float:
        """The simulated time the steps have covered."""
    @property
    def views(self) -> list[str]:
        """The names of the document's views, in its order."""
    def __len__(self) -> int:
        """The number of bodies."""
    def add(
        self,
        name: str | None = None,
        mass: float = 1.0,
        radius: float = 1.0,
        position: ArrayLike = (0.0, 0.0, 0.0),
        velocity: ArrayLike = (0.0, 0.0, 0.0),
        color: ArrayLike = (0.5, 0.5, 0.5),
    ) -> int:
        """Adds a body at the end of the list and returns its id.

        Without a name it is named "Body N" as the application names a new body.
        A name may hold no control characters other than tab (ValueError); the
        colour is red, green and blue from 0 to 1.
        """
    def remove(self, id: int) -> None:
        """Removes the body of that id; KeyError when there is none."""
    def step(self, n: int = 1, threads: int | None = None) -> None:
        """Takes n steps, with the GIL released.

        threads shares the gravity pass among that many threads from now on (1 to
        256; at first the processors this process may use, less one); the results
        are the same bits for every count. Ctrl+C ends the run between two steps
        with KeyboardInterrupt: the steps taken stay taken.
        """
    positions: npt.NDArray[np.float64]
    """The bodies' positions, (N, 3)."""
    velocities: npt.NDArray[np.float64]
    """The bodies' velocities, (N, 3)."""
    masses: npt.NDArray[np.float64]
    """The bodies' masses, (N,)."""
    radii: npt.NDArray[np.float64]
    """The bodies' radii, (N,)."""
    colors: npt.NDArray[np.float32]
    """The bodies' colours, red, green and blue from 0 to 1, (N, 3)."""
    names: list[str]
    """The bodies' names, a new list; assign a sequence of N names."""
    @property
    def ids(self) -> npt.NDArray[np.int32]:
        """The bodies' ids, (N,)."""
    def energy(self) -> float:
        """The total energy, kinetic and potential."""
    def momentum(self) -> npt.NDArray[np.float64]:
        """The total momentum, (3,)."""
    def angular_momentum(self) -> npt.NDArray[np.float64]:
        """The angular momentum about the centre of mass, (3,)."""
    def diagnostics(self) -> Diagnostics:
        """The columns of gravitas-run --diagnostics as a dict.

        The drifts are measured from the state before the first step after the
        load, the creation or the last change made from Python, beyond what the
        collisions since then changed by design.
        """
    def events(self) -> list[CollisionEvent]:
        """The collisions since the load, the creation or the last change."""
    def log_line(self, exact: bool = False) -> str:
        """The text output log's line of this moment, "\\n" included.

        As gravitas-run prints it after a step: "%.17g" numbers with exact=True,
        else "%f".
        """
    def set_design(self) -> None:
        """Makes the current state the design, which save(path, state="design") writes."""
    def save(self, path: PathLike, state: Literal["current", "design"] = "current") -> None:
        """Writes the current state or the design as a document with all its sections.

        The design is the state at creation or load until set_design() is called.
        The file is replaced whole once it is complete; FileError with the
        application's message when it cannot be written. The simulation is not
        changed.
        """
    def write_summary(self, path: PathLike) -> None:
        """Writes the summary of the run as gravitas-run --summary does.

        A header and one comma-separated row: the case and the values of the
        sweep's case given to load(), the elapsed time, the bodies, the energy and
        momentum drifts as diagnostics() has them, the collisions (every merge and
        bounce) since the load or the last change, and the wall time in seconds
        since the load began. The file is replaced whole once it is complete;
        FileError when it cannot be written.
        """

def load(
    path: PathLike,
    *,
    cases: PathLike | None = None,
    case: int | None = None,
    overrides: Sequence[str] = (),
) -> Simulation:
    """Opens a document as the application does; its state is the design.

    A sweep's case is set on it as gravitas-run --cases, --case and --set set it:
    the values of row `case` of the table `cases` (the first row after the header
    is case 0; an empty field sets nothing; the column "seed" is only written to
    the summary), then the "KEY=VALUE" texts of overrides, such as
    "Gravitational constant=2" or 'body["Earth"].Mass=3e-6'. The case, set with
    the document's own limits and notices, is part of the design.

    FileError when the document or the table cannot be read; ValueError for a
    value the document refuses or a body that no body, or several, match; a
    DocumentWarning for each notice of the load and the case (values that are not
    finite, parts cut to the limits).
    """

def case_count(path: PathLike) -> int:
    """The cases of a sweep's table, its rows after the header; FileError when it cannot be read."""

def collect_summaries(
    folder: PathLike, out: PathLike, cases: PathLike | None = None
) -> list[int]:
    """Joins the summaries of a sweep as gravitas-run --collect does.

    Every file *.csv of the folder (but out) is a summary; their rows are written
    to out in case order, each field as it was written, the file replaced whole
    once it is complete. Returns the cases missing from 0 to the last row of the
    table `cases`, or to the highest case found. FileError, and nothing written,
    for a file that is not a summary, a header unlike the others', a case in two
    rows, or a folder without summaries.
    """

def render(
    simulation: Simulation,
    view: int | str = 0,
    size: tuple[int, int] | None = None,
) -> npt.NDArray[np.uint8]:
    """Draws a view of the simulation as gravitas-render draws a frame.

    Returns an (height, width, 3) uint8 array, the top row first. view is an
    index or a view's name; size is (width, height) in pixels, by default the
    view window's size (640 x 480 for a simulation without views, which is drawn
    through a view of its own). A view that stores no camera is framed around the
    bodies at its first picture, for that picture's size. Needs no display: EGL's
    surfaceless platform draws it; RenderError when it cannot.
    """

class Movie:
    """A movie written frame by frame, as gravitas-render writes one.

    An H.264 MP4 file, or numbered PNG pictures when path ends with "/" (a folder
    that must be empty or new). The movie takes the place of path only when
    close() finishes it; one that is cancelled, or never closed, leaves path as
    it was. A movie's sides are rounded down to even numbers, and frames of
    another size are scaled to it. Used as a context manager, it is closed at the
    end of the block, or cancelled on an exception.
    """

    def __init__(self, path: PathLike, size: tuple[int, int], fps: int = 30) -> None: ...
    @property
    def size(self) -> tuple[int, int]:
        """The frames' (width, height)."""
    @property
    def frames(self) -> int:
        """The frames added so far."""
    def add(self, frame: npt.NDArray[np.uint8]) -> None:
        """Adds an (height, width, 3) uint8 frame; waits when the encoder is behind."""
    def close(self) -> None:
        """Finishes the movie and puts it in place; FileError when it cannot be written."""
    def cancel(self) -> None:
        """Ends the movie and removes what it wrote."""
    def __enter__(self) -> "Movie": ...
    def __exit__(
        self,
        type: type[BaseException] | None,
        value: BaseException | None,
        traceback: TracebackType | None,
    ) -> None: ...
