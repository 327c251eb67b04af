"""Runs documents through `gravitas-run --exact` and through the Python reference and compares
the two logs field by field: a table of documents on the model's edges, then seeded random ones.

usage: compare_with_runner.py GRAVITAS_RUN [--count N] [--seed S] [--keep DIR] [--jobs J]
Exit status 0 when every document agrees, 1 otherwise; the first difference of each document
that disagrees is printed, and --keep DIR keeps those documents.
"""

import argparse
import math
import os
import plistlib
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gravitas_reference as ref  # noqa: E402

FIELDS = ["name"] + [q + " " + c for q in ("position", "velocity", "acceleration") for c in "xyz"]


def pick_number(rng, scale):
    """A number as a document may hold it: mostly a real, sometimes an integer, rarely text."""
    x = rng.uniform(-scale, scale)
    r = rng.random()
    if r < 0.08:
        return int(round(x))
    if r < 0.10:
        return "%r" % x
    return x


def body_entry(rng, spread, speed, mass, radius):
    e = {}
    for axis in "XYZ":
        e["Position " + axis] = pick_number(rng, spread)
    for axis in "XYZ":
        e["Velocity " + axis] = pick_number(rng, speed)
    e["Mass"] = mass
    e["Radius"] = radius
    e["Color R"], e["Color G"], e["Color B"] = rng.random(), rng.random(), rng.random()
    e["Trace enable"] = rng.random() < 0.3
    e["Show vectors"] = True
    return e


def random_mass(rng):
    r = rng.random()
    if r < 0.08:
        return 0.0
    if r < 0.14:
        return -rng.uniform(0.1, 3.0)
    if r < 0.18:
        return rng.choice([1e-13, 5e-13, -1e-13])
    return math.exp(rng.uniform(-3.0, 3.0))


def random_radius(rng):
    r = rng.random()
    if r < 0.06:
        return 0.0
    if r < 0.10:
        return -rng.uniform(0.01, 0.5)
    return rng.uniform(0.01, 0.6)


def scene(rng, kind, n):
    """Body entries for one kind of situation."""
    if kind == "cluster":
        return [
            body_entry(rng, 5.0, 1.0, random_mass(rng), random_radius(rng)) for _ in range(n)
        ]
    if kind == "head_on":  # two bodies on a line, offset from head-on to grazing
        r1, r2 = rng.uniform(0.1, 1.0), rng.uniform(0.1, 1.0)
        offset = (r1 + r2) * rng.choice([0.0, 0.5, 0.99, 1.0, 1.01, rng.random() * 1.5])
        v = rng.uniform(0.5, 10.0)
        a = body_entry(rng, 0.0, 0.0, random_mass(rng), r1)
        b = body_entry(rng, 0.0, 0.0, random_mass(rng), r2)
        a["Position X"], a["Velocity X"] = -3.0, v
        b["Position X"], b["Position Y"], b["Velocity X"] = 3.0, offset, -v
        return [a, b] + [body_entry(rng, 20.0, 0.5, 1.0, 0.2) for _ in range(n - 2)]
    if kind == "pass_through":  # fast enough to cross each other within one step
        return [
            body_entry(rng, 2.0, 300.0, random_mass(rng), rng.uniform(0.01, 0.3))
            for _ in range(n)
        ]
    if kind == "pile_up":  # overlapping from the start
        return [
            body_entry(rng, 0.5, 0.5, random_mass(rng), rng.uniform(0.3, 1.0)) for _ in range(n)
        ]
    if kind == "coincident":
        bodies = [
            body_entry(rng, 3.0, 1.0, random_mass(rng), random_radius(rng)) for _ in range(n)
        ]
        for e in bodies[1 : rng.randint(2, n)]:
            for axis in "XYZ":
                e["Position " + axis] = bodies[0]["Position " + axis]
        if rng.random() < 0.5:  # new bodies: everything at the origin at rest
            bodies = [{} for _ in range(n)]
        return bodies
    if kind == "co_moving":  # fast, side by side, no relative motion but rounding
        v = rng.choice([1e3, 1e6, 1e8])
        bodies = [body_entry(rng, 3.0, 0.0, rng.choice([0.0, 1.0]), 0.1) for _ in range(n)]
        for e in bodies:
            e["Velocity X"] = v
        return bodies
    if kind == "special":  # opposite masses, non-finite numbers, values of the wrong kind
        m = rng.uniform(0.5, 2.0)
        a = body_entry(rng, 0.0, 1.0, m, 0.5)
        b = body_entry(rng, 0.0, 1.0, -m, 0.5)
        b["Position X"] = rng.choice([0.5, 0.99, 3.0])
        bodies = [a, b] + [body_entry(rng, 4.0, 1.0, random_mass(rng), 0.3) for _ in range(n - 2)]
        odd = [math.inf, -math.inf, math.nan, 1e308, 5e-324, {"not": "a number"}, [1.0], "2.5e1x"]
        for _ in range(rng.randint(0, 2)):
            e = rng.choice(bodies)
            e[rng.choice(list(e))] = rng.choice(odd)
        if rng.random() < 0.3:
            bodies[-1]["Body name"] = rng.choice([7, "x" * 300, "é" * 130, "a" + "日本" * 60])
        if rng.random() < 0.2:
            bodies.insert(rng.randrange(len(bodies)), "not a body")
        return bodies
    raise ValueError(kind)


def random_document(rng):
    kind = rng.choice(
        ["cluster", "head_on", "pass_through", "pile_up", "coincident", "co_moving", "special"]
    )
    n = rng.randint(2, 8) if kind != "cluster" else rng.randint(1, 8)
    adaptive = rng.random() < 0.35
    time_steps = [0.01, 0.001, 0.1, 0.5, 1e-7, 2e-8, 1.5e-8, 1e-9, rng.random()]
    if rng.random() < 0.1:
        time_steps = [0.0, -0.01, 5e-324, 1.5e-323, 1e-310, math.inf, math.nan, 1e6]
    doc = {
        "Time step": rng.choice(time_steps),
        "Adaptive time stepping": adaptive,
        "Gravitational constant": rng.choice([1.0, 1.0, 6.67259e-11, 1e-30, 1e3, 1e12, 0.0, -1.0]),
        "Collision model": rng.random() < 0.5,
        "Coefficient of restitution": rng.choice([0.0, 1.0, 0.5, rng.random(), 1.5, -0.3]),
        "Milliseconds per update": 0.0,
        "World name": "random " + kind,
        "Trace history points": rng.randint(0, 30),
    }
    for key in list(doc):
        if rng.random() < 0.05:  # a missing key keeps its default
            del doc[key]
    entries = scene(rng, kind, n)
    ids = rng.sample(range(1, 400), len(entries))  # out of order, some below 100
    bodies = {}
    for k, (id_, e) in enumerate(zip(ids, entries)):
        if not isinstance(e, dict):
            bodies[str(id_)] = e
            continue
        if rng.random() < 0.75 and "Body name" not in e:
            e["Body name"] = rng.choice(["B%d" % k, "Körper %d" % k, "b %d" % k])
        if rng.random() < 0.05:
            e["Unknown key"] = "ignored"
        items = list(e.items())
        if rng.random() < 0.2:
            rng.shuffle(items)
        bodies[str(id_)] = dict(items)
    doc["Bodies"] = bodies
    if rng.random() < 0.05:
        key = rng.choice(["Collision model", "Adaptive time stepping"])
        doc[key] = rng.choice([2, 0.0, "1", 0.5])  # any non-zero number is true
    items = list(doc.items())
    rng.shuffle(items)
    steps = rng.choice([0, 1, 2, 5, 20, 50]) if adaptive else rng.randint(0, 300)
    return dict(items), steps


def world_doc(time_step, bodies, adaptive=False, G=1.0, merge=True, e=1.0):
    return {
        "Time step": time_step,
        "Adaptive time stepping": adaptive,
        "Gravitational constant": G,
        "Collision model": merge,
        "Coefficient of restitution": e,
        "Bodies": {str(100 + k): b for k, b in enumerate(bodies)},
    }


def body_doc(x=0.0, y=0.0, vx=0.0, vy=0.0, m=1.0, r=0.01, **more):
    d = {"Position X": x, "Position Y": y, "Velocity X": vx, "Velocity Y": vy}
    d.update({"Mass": m, "Radius": r}, **more)
    return d


def boundary_documents():
    """Named documents on the edges that random documents rarely reach: (name, doc, steps)."""
    cases = []
    below, above = math.nextafter(1e-12, 0), math.nextafter(1e-12, 1)
    for tag, sep in (("below", below), ("at", 1e-12), ("above", above)):
        # Off the axes a distance and its square can fall on different sides of 1e-12 and 1e-24.
        diagonal = sep / math.sqrt(2)
        for axis, (x, y) in (("x", (sep, 0.0)), ("diagonal", (diagonal, diagonal))):
            pair = [body_doc(r=0.0), body_doc(x, y, r=0.0)]
            name = "distance %s 1e-12 (%s)" % (tag, axis)
            cases.append((name, world_doc(1e-9, pair, True, 1e-30), 3))
    for tag, shift in (("below", 9.99e-13), ("above", 1.001e-12)):  # dot(D, D) against 1e-24
        pair = [body_doc(-shift / 2, vx=shift / 0.01, r=1e-14), body_doc(r=1e-14)]
        name = "pass-through with relative motion %s 1e-12" % tag
        cases.append((name, world_doc(0.01, pair, G=0.0), 2))
    for tag, x in (("touching", 1.0), ("just apart", math.nextafter(1.0, 2.0))):
        for merge in (False, True):
            pair = [body_doc(r=0.5), body_doc(x, r=0.5)]
            name = "at rest, %s, merge %s" % (tag, merge)
            cases.append((name, world_doc(0.01, pair, G=0.0, merge=merge), 2))
    # A coincident pair stays coincident; without its potential the energies stay finite.
    pair_and_orbiter = [body_doc(), body_doc(), body_doc(3.0, vy=0.5)]
    coincident = world_doc(0.01, pair_and_orbiter, True, merge=False)
    cases.append(("coincident pair adaptive", coincident, 3))
    three = [body_doc(), body_doc(3.0), body_doc(-2.0, vy=0.5)]
    for key, value in (("Position Y", math.nan), ("Mass", math.nan), ("Mass", math.inf)):
        bodies = [dict(b) for b in three]
        bodies[1][key] = value
        cases.append(("%s %r" % (key, value), world_doc(0.01, bodies), 4))
        cases.append(("%s %r adaptive" % (key, value), world_doc(0.01, bodies, True), 2))
    cases.append(("empty world", world_doc(0.01, []), 2))
    cases.append(("empty world adaptive", world_doc(0.01, [], True), 2))
    cases.append(("new bodies at the origin", world_doc(0.01, [{}, {}, {}], merge=False), 3))
    origin = world_doc(0.01, [{}, {}], True, merge=False)
    cases.append(("new bodies at the origin adaptive", origin, 3))
    for mi, mj in ((0.0, 0.0), (2.0, -2.0), (2.0, -2.0 + 2e-12)):
        for merge in (False, True):
            trio = [body_doc(vx=1.0, m=mi, r=0.5), body_doc(0.9, m=mj, r=0.5), body_doc(5.0)]
            name = "touching masses %r and %r, merge %s" % (mi, mj, merge)
            cases.append((name, world_doc(0.01, trio, merge=merge), 3))
    head_on = [body_doc(-1.0, vx=1.0, r=0.5), body_doc(1.0, vx=-1.0, r=0.5)]
    for e in (0.0, 1.0, 0.5):
        cases.append(("head-on bounce e=%r" % e, world_doc(0.01, head_on, merge=False, e=e), 150))
    # Zero total energy: the energies never agree, so the retries run to their limits.
    parabolic = [body_doc(-0.5, vy=1.0), body_doc(0.5, vy=-1.0)]
    taus = (5e-324, 1.5e-323, 1e-310, 2e-8, math.nextafter(2e-8, 0), 0.01, -0.01)
    taus += (math.inf, math.nan)
    for tau in taus:
        cases.append(("adaptive, time step %r" % tau, world_doc(tau, parabolic, True), 3))
    # The 16th attempt covers 2^120 / 2^120 = 1 with 65536 substeps of 1.5e-5 and its energies
    # still disagree: only the limit of 65536 substeps ends the retries. NaN radii never touch.
    apart = [dict(b, Radius=math.nan) for b in parabolic]
    cases.append(("adaptive up to 65536 substeps", world_doc(2.0**120, apart, True), 1))
    return cases


def first_difference(expected, actual):
    el, al = expected.split(b"\n"), actual.split(b"\n")
    for step, (e, a) in enumerate(zip(el, al), start=1):
        if e == a:
            continue
        ef, af = e.split(b"\t"), a.split(b"\t")
        for k, (x, y) in enumerate(zip(ef, af)):
            if x != y:
                if k == 0:
                    where = "elapsed time"
                else:
                    where = "body %d %s" % ((k - 1) // 10, FIELDS[(k - 1) % 10])
                return "step %d, %s: expected %s, got %s" % (step, where, x.decode(), y.decode())
        return "step %d: expected %d fields, got %d" % (step, len(ef), len(af))
    return "expected %d lines, got %d" % (len(el) - 1, len(al) - 1)


def without_nan_signs(log):
    """The sign of a NaN is the compiler's choice (GCC folds -1.0 * x into a negation), so the
    comparison takes "-nan" and "nan" as the same value."""
    return log.replace(b"-nan", b"nan")


def compare(runner, name, doc, steps, keep):
    """Returns (steps, problem or None, whether the logs differ in the signs of NaNs only)."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "doc.nbs")
        with open(path, "wb") as f:
            plistlib.dump(doc, f)
        got = subprocess.run(
            [runner, "--steps", str(steps), "--exact", path], capture_output=True, timeout=120
        )
        expected = ref.run(path, steps)
    if got.returncode == 0 and without_nan_signs(got.stdout) == without_nan_signs(expected):
        return steps, None, got.stdout != expected
    if got.returncode != 0:
        problem = "exit %d: %s" % (got.returncode, got.stderr.decode().strip())
    else:
        problem = first_difference(without_nan_signs(expected), without_nan_signs(got.stdout))
    if keep:
        os.makedirs(keep, exist_ok=True)
        file_name = "".join(c if c.isalnum() else "_" for c in name) + ".nbs"
        with open(os.path.join(keep, file_name), "wb") as f:
            plistlib.dump(doc, f)
    return steps, "%s (%d steps): %s" % (name, steps, problem), False


def compare_random(runner, seed, index, keep):
    doc, steps = random_document(random.Random("%d/%d" % (seed, index)))
    return compare(runner, "random document %d/%d" % (seed, index), doc, steps, keep)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("runner")
    p.add_argument("--count", type=int, default=200, help="random documents")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--keep", help="folder for the documents that disagree")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    a = p.parse_args()
    with ProcessPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        futures = [
            pool.submit(compare, a.runner, name, doc, steps, a.keep)
            for name, doc, steps in boundary_documents()
        ]
        futures += [
            pool.submit(compare_random, a.runner, a.seed, i, a.keep) for i in range(a.count)
        ]
        results = [f.result() for f in futures]
    problems = [problem for _, problem, _ in results if problem]
    for problem in problems:
        print(problem)
    print(
        "%d documents, %d steps: %d agree (%d of them up to the signs of NaNs), %d disagree"
        % (
            len(results),
            sum(steps for steps, _, _ in results),
            len(results) - len(problems),
            sum(nan_sign_only for _, _, nan_sign_only in results),
            len(problems),
        )
    )
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
