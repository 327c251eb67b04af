"""Threads: a call waits for another thread's step to end; Ctrl+C ends a step between steps."""

import signal
import subprocess
import sys
import textwrap
import threading
import time

import gravitas
from conftest import EXAMPLES


def cluster():
    return gravitas.load(EXAMPLES / "Merging Star Cluster.nbs")


def test_a_read_from_another_thread_waits_for_the_step_to_end():
    sim = cluster()
    time_step = sim.time_step
    seen = []

    def read_while_stepping():
        while not done.is_set():
            seen.append((sim.elapsed_time, len(sim.positions)))

    done = threading.Event()
    reader = threading.Thread(target=read_while_stepping)
    reader.start()
    sim.step(60, threads=2)
    done.set()
    reader.join()
    after = sim.elapsed_time
    # Only whole calls' states: the state before the step or after all 60 steps.
    assert {t for t, _ in seen} <= {0.0, after}
    assert after > 59 * time_step


def test_steps_from_two_threads_take_turns_and_give_the_same_bits():
    shared, alone = cluster(), cluster()
    threads = [threading.Thread(target=shared.step, args=(25,)) for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    alone.step(50)
    assert shared.log_line(exact=True) == alone.log_line(exact=True)


def test_ctrl_c_ends_a_long_step_after_a_whole_step():
    """The child steps the figure eight until interrupted, then checks that it holds the state
    of a whole number of steps: the same bits as a fresh copy stepped that often."""
    script = textwrap.dedent(f"""
        import sys, gravitas
        path = {str(EXAMPLES / "Figure Eight.nbs")!r}
        sim = gravitas.load(path)
        try:
            print("stepping", flush=True)
            sim.step(10**12)
        except KeyboardInterrupt:
            steps = round(sim.elapsed_time / sim.time_step)
            fresh = gravitas.load(path)
            fresh.step(steps)
            same = fresh.log_line(exact=True) == sim.log_line(exact=True)
            print("interrupted", steps, same, flush=True)
    """)
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "stepping\n"
        # Time to enter the step; it takes a few microseconds.
        time.sleep(0.5)
        child.send_signal(signal.SIGINT)
        out, _ = child.communicate(timeout=60)
    finally:
        child.kill()
    word, steps, same = out.split()
    assert (word, same) == ("interrupted", "True")
    assert int(steps) > 0
    assert child.returncode == 0
