"""Sweeps: a case set at load, its summary, and the joining of summaries, as gravitas-run has
them."""

import warnings

import pytest

import gravitas
from conftest import EXAMPLES, GRAVITAS_RUN, run_tool

DOCUMENT = EXAMPLES / "Bouncing Bodies.nbs"


def without_wall_time(text):
    return [line.rsplit(",", 1)[0] for line in text.splitlines()]


@pytest.fixture
def table(tmp_path):
    # A name in quotes, a seed that a run only records, empty fields that set nothing.
    path = tmp_path / "cases.csv"
    path.write_text('Coefficient of restitution,"body[""Ball 1""].Mass",seed\r\n'
                    "0.5,4,7\r\n"
                    ",,\"\"\r\n")
    return path


@pytest.mark.parametrize("case", [0, 1])
def test_a_case_and_its_summary_are_gravitas_runs(table, case, tmp_path):
    overrides = ["Time step=0.004", "Collision model=0"]
    sim = gravitas.load(DOCUMENT, cases=table, case=case, overrides=overrides)
    sim.step(300, threads=1)
    sim.write_summary(tmp_path / "ours.csv")
    sim.save(tmp_path / "ours.nbs", state="design")
    sets = [a for o in overrides for a in ("--set", o)]
    run_tool(GRAVITAS_RUN, "--steps", 300, "--cases", table, "--case", case, *sets,
             "--log", "/dev/null", "--summary", tmp_path / "theirs.csv", DOCUMENT)
    # The design is the document with the case set, as a run of no steps saves it.
    run_tool(GRAVITAS_RUN, "--steps", 0, "--cases", table, "--case", case, *sets,
             "--save", tmp_path / "theirs.nbs", DOCUMENT)
    ours = (tmp_path / "ours.csv").read_text()
    assert without_wall_time(ours) == \
        without_wall_time((tmp_path / "theirs.csv").read_text())
    assert (tmp_path / "ours.nbs").read_bytes() == (tmp_path / "theirs.nbs").read_bytes()
    assert ours.startswith("case,Coefficient of restitution,")
    assert float(ours.splitlines()[1].rsplit(",", 1)[1]) > 0  # the wall time


def test_the_case_is_the_design_and_its_notices_are_warnings(tmp_path):
    with pytest.warns(gravitas.DocumentWarning, match="trace history of 2000000 points"):
        sim = gravitas.load(DOCUMENT, overrides=["Trace history points=2e6", "Time step=0.5"])
    sim.step(3)
    sim.save(tmp_path / "design.nbs", state="design")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert gravitas.load(tmp_path / "design.nbs").time_step == 0.5


@pytest.mark.parametrize("arguments, error, message", [
    ({"cases": "T"}, ValueError, "cases and case go together"),
    ({"case": 0}, ValueError, "cases and case go together"),
    ({"cases": "T", "case": 2}, gravitas.FileError, "T: there is no case 2: the table has "
                                                     "cases 0 to 1"),
    ({"cases": "T", "case": -1}, ValueError, "case must be a whole number from 0 up, not -1"),
    ({"cases": "T", "case": True}, TypeError, "case must be a whole number or None"),
    ({"cases": "missing.csv", "case": 0}, gravitas.FileError,
     "missing.csv: No such file or directory"),
    ({"overrides": "Time step=1"}, TypeError,
     'overrides must be a sequence of "KEY=VALUE" strings'),
    ({"overrides": ["Time step"]}, ValueError, 'an override is KEY=VALUE, not "Time step"'),
    ({"overrides": ['body["Ball 11"].Mass=1']}, ValueError,
     'body["Ball 11"].Mass: no body is named "Ball 11"'),
])
def test_a_case_that_cannot_be_set_raises_the_programs_message(table, arguments, error,
                                                                message):
    arguments = {k: str(table) if v == "T" else v for k, v in arguments.items()}
    with pytest.raises(error) as raised:
        gravitas.load(DOCUMENT, **arguments)
    assert str(raised.value) == message.replace("T:", f"{table}:", 1)


def test_summaries_are_collected_as_gravitas_run_collects_them(table, tmp_path):
    assert gravitas.case_count(table) == 2
    (tmp_path / "sums").mkdir()
    gravitas.load(DOCUMENT, cases=table, case=1).write_summary(tmp_path / "sums/1.csv")
    assert gravitas.collect_summaries(tmp_path / "sums", tmp_path / "ours.csv",
                                      cases=table) == [0]
    done = run_tool(GRAVITAS_RUN, "--collect", tmp_path / "sums", "--cases", table,
                    "--out", tmp_path / "theirs.csv", check=False)
    assert done.returncode == 3
    assert (tmp_path / "ours.csv").read_bytes() == (tmp_path / "theirs.csv").read_bytes()
    (tmp_path / "empty").mkdir()
    with pytest.raises(gravitas.FileError, match="empty: holds no summaries"):
        gravitas.collect_summaries(tmp_path / "empty", tmp_path / "none.csv")
    assert not (tmp_path / "none.csv").exists()
