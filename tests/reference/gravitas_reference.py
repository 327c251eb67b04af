"""Independent reference of the Gravitas world step and its log line, in plain Python.

Python floats are IEEE doubles and Python never fuses a multiply and an add, so evaluating
every expression in the model's order and grouping gives the C++ model's results bit for bit.
Where C would return an IEEE special value (division by zero, sqrt or pow of a negative
number), Python raises; the helpers below return what C returns instead.

Only what reaches the log is modelled: colours, traces, views and identifiers are left out.
"""

import math
import plistlib
import re
import struct
import sys

TINY = 1e-12  # the model's one threshold for divisions and zero tests

# The NaN that x86-64 produces for an invalid operation has its sign bit set ("-nan").
DEFAULT_NAN = -math.nan


def fdiv(a, b):
    """a / b as C computes it, also for a zero divisor, where Python would raise."""
    if b != 0.0:
        return a / b
    if a != a:
        return a
    if a == 0.0:
        return DEFAULT_NAN
    return math.copysign(math.inf, a) * math.copysign(1.0, b)


def fsqrt(x):
    return math.sqrt(x) if x >= 0.0 or x != x else DEFAULT_NAN


def fpow(x, y):
    try:
        return math.pow(x, y)
    except ValueError:  # negative base, fractional exponent
        return DEFAULT_NAN


class Vector:
    __slots__ = ("x", "y", "z")

    def __init__(self, x=0.0, y=0.0, z=0.0):
        self.x, self.y, self.z = x, y, z

    def __add__(self, o):
        return Vector(self.x + o.x, self.y + o.y, self.z + o.z)

    def __sub__(self, o):
        return Vector(self.x - o.x, self.y - o.y, self.z - o.z)

    def __mul__(self, s):
        return Vector(self.x * s, self.y * s, self.z * s)

    __rmul__ = __mul__

    def __truediv__(self, s):  # the guarded plain quotient
        if abs(s) > TINY:
            return Vector(self.x / s, self.y / s, self.z / s)
        return Vector()

    def dot(self, o):
        return (self.x * o.x + self.y * o.y) + self.z * o.z

    def magnitude_squared(self):
        return self.dot(self)

    def magnitude(self):
        return fsqrt(self.dot(self))

    def normalized(self):
        m = self.magnitude()
        if m > TINY:
            return Vector(self.x / m, self.y / m, self.z / m)
        return Vector()

    def copy(self):
        return Vector(self.x, self.y, self.z)


class Body:
    """The fields that reach the log; integrate() adds the step's scratch vectors."""

    def __init__(self, number):
        self.position = Vector()
        self.last_position = Vector()
        self.velocity = Vector()
        self.acceleration = Vector()
        self.gravity_force = Vector()
        self.radius = 1.0
        self.mass = 1.0
        self.name = ("Body %i" % number).encode()
        self.alive = True

    def clone(self):
        """The copy constructor: acceleration and scratch vectors start at zero."""
        c = Body(0)
        c.position = self.position.copy()
        c.last_position = self.last_position.copy()
        c.velocity = self.velocity.copy()
        c.gravity_force = self.gravity_force.copy()
        c.radius, c.mass, c.name, c.alive = self.radius, self.mass, self.name, self.alive
        return c

    def compute_acceleration(self):
        return self.gravity_force / self.mass


def f32(x):
    """A single-precision value widened to double."""
    return struct.unpack("f", struct.pack("f", x))[0]


class World:
    def __init__(self):
        self.elapsed_time = 0.0
        self.bodies = []
        self.time_step = f32(0.01)
        self.gravitational_constant = f32(6.67259e-11)
        self.restitution = 1.0
        self.adaptive_time_stepping = False
        self.merge_on_collision = True
        self.next_body_id = 100

    def create_body(self):
        b = Body(self.next_body_id - 100)
        self.bodies.append(b)
        self.next_body_id += 1
        return b

    # --- gravity -------------------------------------------------------------------------

    def clear_gravity(self):
        for b in self.bodies:
            if b.alive:
                b.gravity_force = Vector()

    def compute_gravity(self):
        G = self.gravitational_constant
        bs = self.bodies
        for a in range(len(bs)):
            i = bs[a]
            if not i.alive:
                continue
            for j in bs[a + 1 :]:
                if not j.alive:
                    continue
                d = i.position - j.position
                if d.magnitude() <= TINY:  # coincident centres pull on nothing
                    continue
                F = ((-G * i.mass) * j.mass) / d.magnitude_squared()
                f = F * d.normalized()
                i.gravity_force = i.gravity_force + f
                # A compiler may fold -1.0 * f into a negation, which flips the sign of a NaN.
                j.gravity_force = j.gravity_force + (-1.0 * f)

    # --- the fixed step ----------------------------------------------------------------------

    def integrate(self):
        h = self.time_step
        h2 = h * 0.5
        bs = self.bodies
        for b in bs:  # the start of the interval that the swept collision test looks at
            b.last_position = b.position
        self.clear_gravity()
        self.compute_gravity()
        for b in bs:
            b.k1v = b.start_v = b.trial_v = b.velocity
            b.start_p = b.trial_p = b.position
            b.acceleration = b.trial_a = b.compute_acceleration()
        for b in bs:
            b.velocity = b.trial_v + b.trial_a * h
            b.position = b.trial_p + b.velocity * h
        if self.collide():  # the trial state with the collision response stands
            return True
        bs = self.bodies
        for b in bs:
            b.position, b.velocity = b.start_p, b.start_v
        for b in bs:
            b.k1a = b.compute_acceleration()
            b.k2v = b.start_v + b.k1a * h2
            b.position = b.start_p + b.k1v * h2
            b.gravity_force = Vector()
        self.compute_gravity()
        for b in bs:
            b.k2a = b.compute_acceleration()
            b.k3v = b.start_v + b.k2a * h2
            b.position = b.start_p + b.k2v * h2
            b.gravity_force = Vector()
        self.compute_gravity()
        for b in bs:
            b.k3a = b.compute_acceleration()
            b.k4v = b.start_v + b.k3a * h
            b.position = b.start_p + b.k3v * h
            b.gravity_force = Vector()
        self.compute_gravity()
        for b in bs:
            b.k4a = b.compute_acceleration()
            b.position = b.start_p + ((b.k1v + 2.0 * (b.k2v + b.k3v)) + b.k4v) * h / 6.0
            b.velocity = b.start_v + ((b.k1a + 2.0 * (b.k2a + b.k3a)) + b.k4a) * h / 6.0
            b.gravity_force = Vector()
        return self.collide()

    # --- collisions --------------------------------------------------------------------------

    @staticmethod
    def swept_contact(i, j, R):
        A = i.position - i.last_position
        B = j.position - j.last_position
        C = i.last_position - j.last_position
        D = A - B
        b = C.dot(D)
        dd = D.dot(D)
        if dd <= 1e-24:  # no relative motion: the overlap test alone decides
            return False
        cc = C.dot(C)
        if cc - b * b / dd > R * R:
            return False
        t = (-b - fsqrt(b * b - (cc - R * R) * dd)) / dd
        return t >= 0.0 and t <= 1.0

    def collide(self):
        collided = False
        bs = self.bodies
        for a in range(len(bs)):
            i = bs[a]
            if not i.alive:
                continue
            for j in bs[a + 1 :]:
                if not j.alive:
                    continue
                d = (i.position - j.position).magnitude()
                R = i.radius + j.radius
                if not (R >= d) and not self.swept_contact(i, j, R):
                    continue
                collided = True
                if self.merge_on_collision:
                    self.merge(i, j)
                else:
                    self.bounce(i, j)
        self.bodies = [b for b in bs if b.alive]
        return collided

    @staticmethod
    def merge(i, j):
        mi, mj = i.mass, j.mass
        ri3 = i.radius * i.radius * i.radius
        rj3 = j.radius * j.radius * j.radius
        i.radius = fpow(ri3 + rj3, 0.3333333333333333)
        i.velocity = (i.velocity * mi + j.velocity * mj) / (mi + mj)
        i.position = (i.position * mi + j.position * mj) / (mi + mj)
        i.mass = mi + mj
        j.alive = False

    def bounce(self, i, j):
        e = self.restitution
        mi, mj = i.mass, j.mass
        if abs(mi + mj) <= TINY:  # massless pair: nothing to exchange
            return
        n = (i.position - j.position).normalized()
        s = n.dot(i.velocity - j.velocity)
        ki = ((s * mj) / (mj + mi)) * (1 + e)
        i.velocity = i.velocity - ki * n
        kj = ((s * mi) / (mi + mj)) * (1 + e)
        j.velocity = j.velocity + kj * n

    # --- energy and the adaptive step ---------------------------------------------------------

    def energy(self):
        G = self.gravitational_constant
        potential = kinetic = 0.0
        bs = self.bodies
        for a, i in enumerate(bs):
            for j in bs[a + 1 :]:
                dist = (i.position - j.position).magnitude()
                if dist <= TINY:  # coincident centres: no potential
                    continue
                potential += ((G * i.mass) * j.mass) / dist
            kinetic += (i.mass * i.velocity).dot(i.velocity)
        return kinetic * 0.5 - potential

    MAX_SUBSTEPS = 65536

    def adaptive_step(self, n):
        """One adaptive step; returns the interval its accepted single step covered.

        A retry starts from the divided time step of the failed attempt, so it covers only
        that part of the interval; the elapsed time grows by what the accepted step covered.
        The time step gets its entry value back exactly, also where dividing it rounded.
        """
        tau = self.time_step
        trial = [b.clone() for b in self.bodies]
        spare = [b.clone() for b in self.bodies]
        self.integrate()
        e1 = self.energy()
        stepped = self.bodies
        self.bodies = trial
        self.time_step = tau / n
        for _ in range(n):
            self.integrate()
        e2 = self.energy()
        r = fdiv(abs(e2 - e1), abs(e1))
        if r >= 1e-12 and self.time_step >= 1e-8 and 2 * n <= self.MAX_SUBSTEPS:
            self.bodies = spare
            covered = self.adaptive_step(2 * n)
        else:
            self.bodies = stepped
            covered = tau
        self.time_step = tau
        return covered

    def step(self):
        for b in self.bodies:  # recording the traces clears the forces; traces are left out
            b.gravity_force = Vector()
        if self.adaptive_time_stepping:
            self.elapsed_time += self.adaptive_step(2)
        else:
            self.integrate()
            self.elapsed_time += self.time_step


# --- documents -------------------------------------------------------------------------------


def parse_number_text(s):
    """The leading number of a text (blanks, sign, digits, fraction, exponent, inf, nan); else 0."""
    m = re.match(
        r"[ \t\n\r\f\v]*([+-]?(?:infinity|inf|nan|(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:e[+-]?[0-9]+)?))",
        s,
        re.IGNORECASE,
    )
    return float(m.group(1)) if m else 0.0


def as_double(v):
    if isinstance(v, (bool, int, float)):
        return float(v)
    if isinstance(v, str):
        return parse_number_text(v)
    return None  # a value of another kind is ignored


def as_bool(v):
    d = as_double(v)
    return None if d is None else d != 0.0


def cut_name(s):
    """UTF-8, cut at 254 bytes on a character boundary."""
    b = s.encode("utf-8")
    if len(b) <= 254:
        return b
    end = 254
    while end > 0 and (b[end] & 0xC0) == 0x80:
        end -= 1
    return b[:end]


SIM_DOUBLES = {
    "Time step": "time_step",
    "Gravitational constant": "gravitational_constant",
    "Coefficient of restitution": "restitution",
}
SIM_BOOLS = {
    "Adaptive time stepping": "adaptive_time_stepping",
    "Collision model": "merge_on_collision",
}
BODY_VECTORS = {"Position": "position", "Velocity": "velocity"}


def load_world(path):
    """A world from a document: the keys in file order, bodies created in file order."""
    with open(path, "rb") as f:
        doc = plistlib.load(f)
    w = World()
    for key, value in doc.items():
        if key in SIM_DOUBLES and as_double(value) is not None:
            setattr(w, SIM_DOUBLES[key], as_double(value))
        elif key in SIM_BOOLS and as_bool(value) is not None:
            setattr(w, SIM_BOOLS[key], as_bool(value))
        elif key == "Bodies" and isinstance(value, dict):
            for entry in value.values():
                if isinstance(entry, dict):
                    load_body(w.create_body(), entry)
    return w


def load_body(b, entry):
    for key, value in entry.items():
        words = key.split(" ")
        if key == "Body name":
            if isinstance(value, str):
                b.name = cut_name(value)
            continue
        d = as_double(value)
        if d is None:
            continue
        if len(words) == 2 and words[0] in BODY_VECTORS and words[1] in ("X", "Y", "Z"):
            setattr(getattr(b, BODY_VECTORS[words[0]]), words[1].lower(), d)
        elif key == "Mass":
            b.mass = d
        elif key == "Radius":
            b.radius = d


# --- the log line ------------------------------------------------------------------------------


def g17(x):
    """C's "%.17g", including glibc's "-nan" for a NaN with the sign bit set."""
    if x != x:
        return "-nan" if math.copysign(1.0, x) < 0 else "nan"
    return "%.17g" % x


def log_line(w):
    parts = [g17(w.elapsed_time).encode()]
    for b in w.bodies:
        nums = (b.position, b.velocity, b.acceleration)
        fields = [g17(c) for v in nums for c in (v.x, v.y, v.z)]
        parts.append(b"\t" + b.name + b"\t" + "\t".join(fields).encode())
    return b"".join(parts) + b"\n"


def run(path, steps):
    """The log of `gravitas-run --exact --steps STEPS PATH`, as bytes."""
    w = load_world(path)
    out = []
    for _ in range(steps):
        w.step()
        out.append(log_line(w))
    return b"".join(out)


if __name__ == "__main__":
    sys.stdout.buffer.write(run(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 1))
