#!/usr/bin/env python3
"""Writes the example documents of Gravitas (the .nbs files beside this script).

Run it from anywhere: python3 examples/generate_examples.py [OUTPUT_DIR]
The output is deterministic (seeded random numbers, fixed key order), so a regenerated set can
be compared with the committed one byte for byte.

Data and sources:
- Solar system: approximate Keplerian elements of the planets at J2000 (ecliptic and equinox of
  J2000), Table 1 of E. M. Standish, "Keplerian Elements for Approximate Positions of the Major
  Planets", JPL Solar System Dynamics (valid 1800 AD - 2050 AD). Earth is the Earth-Moon
  barycentre of that table. Planetary masses are the reciprocal mass ratios Sun/planet of the
  IAU (1976) system as used by JPL DE405 (Standish 1998, JPL IOM 312.F-98-048). G is the square
  of the Gaussian gravitational constant k = 0.01720209895 (AU^3 / (day^2 solar mass)).
- Earth and Moon: mean Earth-Moon distance 384,400 km, orbital eccentricity 0.0549, Moon/Earth
  mass ratio 0.0123000371 (IAU 2009), GM of the Earth 398600.4418 km^3/s^2 (IERS), mean radii
  6371.0 km and 1737.4 km (NASA planetary fact sheets).
- Figure eight: the initial conditions of A. Chenciner and R. Montgomery, "A remarkable periodic
  solution of the three-body problem in the case of equal masses", Annals of Mathematics 152
  (2000), as computed by C. Simo (G = m = 1).
- Pythagorean three-body problem: C. Burrau (1913); V. Szebehely and C. F. Peters, "Complete
  solution of a general problem of three bodies", Astronomical Journal 72 (1967): masses 3, 4, 5
  at rest at (1, 3), (-2, -1), (1, -1), G = 1.
- Merging star cluster: a Plummer sphere, H. C. Plummer (1911); sampling after S. J. Aarseth,
  M. Henon and R. Wielen, "A comparison of numerical methods for the study of star cluster
  dynamics", Astronomy and Astrophysics 37 (1974), in Henon's N-body units (G = M = 1, E = -1/4).

Radii are display sizes, enlarged where the true ones could not be seen. Bodies touch only in the
examples made for it: the head-on merge, the bouncing bodies and the merging star cluster, and the
Pythagorean problem's close passes, where its bodies bounce. Each function says what its example
shows and over how many steps (its span); tests/examples runs every example for that span.
Most views store no camera: Gravitas frames all bodies when it opens a view without one. Those
whose orbits reach beyond where the bodies start store a camera that holds the whole orbit.
"""

import math
import plistlib
import random
import sys
from pathlib import Path

WINDOW = (640, 520)


def body(name, mass, radius, color, position, velocity, trace=True, vectors=False):
    # Colours to four decimals: the program keeps them in single precision, which holds such a
    # decimal exactly, so that a document saved from an example keeps their values.
    return {
        "name": name, "mass": mass, "radius": radius,
        "color": tuple(round(float(c), 4) for c in color),
        "position": list(position), "velocity": list(velocity),
        "trace": trace, "vectors": vectors,
    }


def zero_momentum(bodies):
    """Moves the centre of mass to the origin and brings it to rest."""
    total = sum(b["mass"] for b in bodies)
    for key in ("position", "velocity"):
        mean = [sum(b["mass"] * b[key][i] for b in bodies) / total for i in range(3)]
        for b in bodies:
            b[key] = [b[key][i] - mean[i] for i in range(3)]


def document(name, bodies, time_step, g, ms_per_update, adaptive=False, merge=True,
             restitution=1.0, trace_points=20000, view=None, units=None):
    """units: the unit system's keys, none for a document in model units."""
    view = view or {}
    doc = {
        "Time step": float(time_step),
        "Adaptive time stepping": adaptive,
        "Gravitational constant": float(g),
        "Collision model": merge,
        "Coefficient of restitution": float(restitution),
        "Milliseconds per update": float(ms_per_update),
        "World name": name,
        "Trace history points": int(trace_points),
        **(units or {}),
    }
    section = {}
    for i, b in enumerate(bodies):
        section[str(100 + i)] = {
            "Position X": float(b["position"][0]),
            "Position Y": float(b["position"][1]),
            "Position Z": float(b["position"][2]),
            "Velocity X": float(b["velocity"][0]),
            "Velocity Y": float(b["velocity"][1]),
            "Velocity Z": float(b["velocity"][2]),
            "Mass": float(b["mass"]),
            "Radius": float(b["radius"]),
            "Color R": float(b["color"][0]),
            "Color G": float(b["color"][1]),
            "Color B": float(b["color"][2]),
            "Trace enable": b["trace"],
            "Show vectors": b["vectors"],
            "Body name": b["name"],
        }
    doc["Bodies"] = section
    # Without camera keys the view is framed around the bodies where they start when it opens,
    # looking in the direction the trackball angles (radians) give. Orbits that reach beyond
    # the start get a camera on the z axis that holds the whole orbit.
    camera = {}
    if "orbit_radius" in view:
        # Half the shorter side of the frustum (tan 22.5 degrees) holds the orbit with a margin.
        distance = 1.15 * view["orbit_radius"] / math.tan(math.radians(22.5))
        camera = {"Camera position X": 0.0, "Camera position Y": 0.0,
                  "Camera position Z": distance, "Camera focus X": 0.0,
                  "Camera focus Y": 0.0, "Camera focus Z": 0.0}
    doc["Views"] = {"0": {
        **camera,
        "Trackball enable": True,
        "Trackball roll": float(view.get("roll", 0.0)),
        "Trackball pitch": float(view.get("pitch", 0.0)),
        "Trackball yaw": float(view.get("yaw", 0.0)),
        "Track center of mass enable": False,
        "Camera autodistance": float(view.get("autodistance", 200.0)),
        "Track body enable": False,
        "Track body ID": 0,
        "Gridline enable": view.get("grid", False),
        "Show trace lines": True,
        "Show vectors": False,
        "Gridline spacing": float(view.get("grid_spacing", 100.0)),
        "Gridline color R": 0.1,
        "Gridline color G": 0.1,
        "Gridline color B": 0.1,
        "Selected body ID": 0,
        "Window width": WINDOW[0],
        "Window height": WINDOW[1],
        "View name": name,
    }}
    return doc


# --- (a) The Sun and the eight planets.

# a [AU], e, I [deg], L [deg], longitude of perihelion [deg], longitude of ascending node [deg]
# at J2000 (Standish, Table 1).
PLANETS = [
    ("Mercury", 0.38709927, 0.20563593, 7.00497902, 252.25032350, 77.45779628, 48.33076593),
    ("Venus", 0.72333566, 0.00677672, 3.39467605, 181.97909950, 131.60246718, 76.67984255),
    ("Earth", 1.00000261, 0.01671123, -0.00001531, 100.46457166, 102.93768193, 0.0),
    ("Mars", 1.52371034, 0.09339410, 1.84969142, -4.55343205, -23.94362959, 49.55953891),
    ("Jupiter", 5.20288700, 0.04838624, 1.30439695, 34.39644051, 14.72847983, 100.47390909),
    ("Saturn", 9.53667594, 0.05386179, 2.48599187, 49.95424423, 92.59887831, 113.66242448),
    ("Uranus", 19.18916464, 0.04725744, 0.77263783, 313.23810451, 170.95427630, 74.01692503),
    ("Neptune", 30.06992276, 0.00859048, 1.77004347, -55.12002969, 44.96476227, 131.78422574),
]
# Sun/planet mass ratios (IAU 1976, DE405); Earth includes the Moon.
INVERSE_MASS = {
    "Mercury": 6023600.0, "Venus": 408523.71, "Earth": 328900.56, "Mars": 3098708.0,
    "Jupiter": 1047.3486, "Saturn": 3497.898, "Uranus": 22902.98, "Neptune": 19412.24,
}
GAUSS_K = 0.01720209895
G_SOLAR = GAUSS_K * GAUSS_K  # 2.959122e-4 AU^3 / (day^2 solar mass)
PLANET_LOOK = {  # display radius [AU], colour
    "Mercury": (0.06, (0.7, 0.7, 0.7)), "Venus": (0.08, (0.95, 0.85, 0.6)),
    "Earth": (0.08, (0.3, 0.5, 1.0)), "Mars": (0.07, (0.9, 0.35, 0.2)),
    "Jupiter": (0.5, (0.85, 0.7, 0.5)), "Saturn": (0.45, (0.9, 0.8, 0.55)),
    "Uranus": (0.35, (0.6, 0.85, 0.9)), "Neptune": (0.35, (0.35, 0.45, 0.95)),
}


def kepler_state(a, e, inc, mean_longitude, long_peri, long_node, mu):
    """Heliocentric ecliptic position [AU] and velocity [AU/day] from the elements (degrees)."""
    inc, node = math.radians(inc), math.radians(long_node)
    peri = math.radians(long_peri) - node  # argument of perihelion
    m = math.radians(mean_longitude - long_peri)
    m = math.remainder(m, 2.0 * math.pi)
    ecc_anomaly = m + e * math.sin(m)
    for _ in range(50):
        step = (ecc_anomaly - e * math.sin(ecc_anomaly) - m) / (1.0 - e * math.cos(ecc_anomaly))
        ecc_anomaly -= step
        if abs(step) < 1e-15:
            break
    cos_e, sin_e = math.cos(ecc_anomaly), math.sin(ecc_anomaly)
    root = math.sqrt(1.0 - e * e)
    x, y = a * (cos_e - e), a * root * sin_e  # in the orbital plane
    rate = math.sqrt(mu / a ** 3) / (1.0 - e * cos_e)  # dE/dt
    vx, vy = -a * sin_e * rate, a * root * cos_e * rate

    cw, sw = math.cos(peri), math.sin(peri)
    cn, sn = math.cos(node), math.sin(node)
    ci, si = math.cos(inc), math.sin(inc)

    def rotate(px, py):
        return (
            (cw * cn - sw * sn * ci) * px + (-sw * cn - cw * sn * ci) * py,
            (cw * sn + sw * cn * ci) * px + (-sw * sn + cw * cn * ci) * py,
            (sw * si) * px + (cw * si) * py,
        )

    return rotate(x, y), rotate(vx, vy)


def solar_system():
    bodies = [body("Sun", 1.0, 0.2, (1.0, 0.85, 0.3), (0, 0, 0), (0, 0, 0), trace=False)]
    for name, a, e, inc, mean_longitude, long_peri, long_node in PLANETS:
        mass = 1.0 / INVERSE_MASS[name]
        position, velocity = kepler_state(a, e, inc, mean_longitude, long_peri, long_node,
                                          G_SOLAR * (1.0 + mass))
        radius, color = PLANET_LOOK[name]
        bodies.append(body(name, mass, radius, color, position, velocity))
    zero_momentum(bodies)
    # A day per step, a hundred days a second; Neptune's trace holds about one orbit. Span: 4,400
    # steps, one orbit of Jupiter (4,333 days).
    return document("Solar system (AU, days, solar masses)", bodies, 1.0, G_SOLAR, 10.0,
                    trace_points=60000, view={"roll": -1.0},
                    units={"Unit system": "Astronomical"})


# --- (b) The Earth and the Moon, in 1000 km, hours and Earth masses.

G_SI = 6.67430e-11  # m^3 / (kg s^2), CODATA 2018
# A custom unit system: 1000 km, an hour and the Earth's mass, GM / G in kilograms.
EARTH_MOON_UNITS = {
    "Unit system": "Custom",
    "Length unit": "1000 km", "Length unit in metres": 1e6,
    "Time unit": "h", "Time unit in seconds": 3600.0,
    "Mass unit": "M\u2295", "Mass unit in kilograms": 398600.4418e9 / G_SI,
}

def earth_moon():
    gm_earth = 398600.4418 * 3600.0 ** 2 / 1000.0 ** 3  # (1000 km)^3 / h^2 per Earth mass
    moon_mass = 0.0123000371
    a, e = 384.4, 0.0549
    perigee = a * (1.0 - e)
    speed = math.sqrt(gm_earth * (1.0 + moon_mass) * (1.0 + e) / perigee)
    bodies = [
        body("Earth", 1.0, 6.371 * 3.0, (0.3, 0.5, 1.0), (0, 0, 0), (0, 0, 0)),
        body("Moon", moon_mass, 1.7374 * 3.0, (0.8, 0.8, 0.8), (perigee, 0, 0), (0, speed, 0)),
    ]
    zero_momentum(bodies)
    # Half an hour per step, a sidereal month in about 7 s. Span: 2,620 steps, two orbits (655
    # hours each): the Moon is back at perigee.
    return document("Earth and Moon (1000 km, hours, Earth masses)", bodies, 0.5, gm_earth, 5.0,
                    view={"orbit_radius": a * (1.0 + e)}, units=EARTH_MOON_UNITS)


# --- (c) The figure-eight orbit.

def figure_eight():
    x, y = 0.97000436, -0.24308753
    vx, vy = -0.93240737, -0.86473146
    # Span: 6,326 steps, one period (6.3259): the bodies are back where they started.
    bodies = [
        body("Body A", 1.0, 0.04, (1.0, 0.35, 0.3), (x, y, 0), (-vx / 2, -vy / 2, 0)),
        body("Body B", 1.0, 0.04, (0.35, 1.0, 0.4), (-x, -y, 0), (-vx / 2, -vy / 2, 0)),
        body("Body C", 1.0, 0.04, (0.4, 0.55, 1.0), (0, 0, 0), (vx, vy, 0)),
    ]
    return document("Figure eight (G = m = 1)", bodies, 0.001, 1.0, 1.0, trace_points=6000)


# --- (d) The Pythagorean problem.

def pythagorean():
    # The close passes come within thousandths of a unit: bodies large enough to be seen would
    # merge there, so they bounce off each other elastically instead (which keeps the energy).
    # Span: 200,000 adaptive steps (t = 81): after a dozen bounces the lightest body is thrown
    # out near t = 73, and masses 4 and 5 leave the other way as a binary (which bounces at each
    # closest approach), the outcome Szebehely and Peters found for point masses.
    bodies = [
        body("Mass 3", 3.0, 0.03, (1.0, 0.4, 0.3), (1, 3, 0), (0, 0, 0)),
        body("Mass 4", 4.0, 0.03, (0.4, 1.0, 0.4), (-2, -1, 0), (0, 0, 0)),
        body("Mass 5", 5.0, 0.03, (0.4, 0.6, 1.0), (1, -1, 0), (0, 0, 0)),
    ]
    return document("Pythagorean three-body problem (G = 1)", bodies, 0.001, 1.0, 1.0,
                    adaptive=True, merge=False, restitution=1.0, trace_points=20000)


# --- (e) A binary star with a circumbinary planet, in AU, years and solar masses.

def circular_speed(g, total_mass, distance):
    return math.sqrt(g * total_mass / distance)


def binary_with_planet():
    g = 4.0 * math.pi ** 2  # AU^3 / (yr^2 solar mass)
    m1, m2, separation = 1.0, 0.6, 0.5
    v = circular_speed(g, m1 + m2, separation)  # relative speed
    planet_distance, planet_mass = 2.5, 1e-3
    planet_speed = circular_speed(g, m1 + m2 + planet_mass, planet_distance)
    bodies = [
        body("Star A", m1, 0.08, (1.0, 0.9, 0.5), (separation * m2 / (m1 + m2), 0, 0),
             (0, v * m2 / (m1 + m2), 0)),
        body("Star B", m2, 0.065, (1.0, 0.55, 0.3), (-separation * m1 / (m1 + m2), 0, 0),
             (0, -v * m1 / (m1 + m2), 0)),
        body("Planet", planet_mass, 0.06, (0.4, 0.7, 1.0), (0, planet_distance, 0),
             (-planet_speed, 0, 0)),
    ]
    zero_momentum(bodies)
    # Span: 6,250 steps, one orbit of the planet (3.1 years; the stars circle in 0.28 years).
    return document("Binary star with a circumbinary planet (AU, years, solar masses)", bodies,
                    0.0005, g, 1.0, trace_points=20000, view={"orbit_radius": planet_distance})


# --- (f) A head-on merge.

def head_on_merge():
    # Span: 1,000 steps: the two fall together and merge at t = 6.7 into one body at rest.
    bodies = [
        body("Left", 1.0, 0.5, (1.0, 0.5, 0.3), (-4, 0, 0), (0.4, 0, 0)),
        body("Right", 1.0, 0.5, (0.3, 0.6, 1.0), (4, 0, 0), (-0.4, 0, 0)),
    ]
    return document("Head-on merge (G = 1)", bodies, 0.01, 1.0, 5.0, merge=True)


# --- (g) Bouncing bodies.

def bouncing(seed=7):
    rng = random.Random(seed)
    bodies = []
    count = 10
    for i in range(count):
        angle = 2.0 * math.pi * i / count
        distance = 8.0 + rng.uniform(-1.0, 1.0)
        position = (distance * math.cos(angle), distance * math.sin(angle), rng.uniform(-1, 1))
        # Inwards with a little sideways motion, so that the bodies meet near the middle at
        # different times and fly apart again.
        speed = 0.8 + rng.uniform(-0.2, 0.2)
        side = rng.uniform(-0.25, 0.25)
        velocity = (-speed * math.cos(angle) - side * math.sin(angle),
                    -speed * math.sin(angle) + side * math.cos(angle), rng.uniform(-0.05, 0.05))
        hue = i / count
        color = tuple(0.5 + 0.5 * math.cos(2 * math.pi * (hue + k / 3)) for k in range(3))
        bodies.append(body(f"Ball {i + 1}", 1.0, 0.6, color, position, velocity))
    zero_momentum(bodies)
    # Span: 4,000 steps (t = 20): 16 bounces; then the bodies drift apart, a few of them in
    # pairs (a pair that still overlaps after a bounce bounces again each step).
    return document("Bouncing bodies (G = 0.05, restitution 0.8)", bodies, 0.005, 0.05, 2.0,
                    merge=False, restitution=0.8)


# --- (h) A merging star cluster.

def merging_cluster(count=1000, seed=2026):
    """A Plummer sphere whose stars merge when they touch. Sampled after Aarseth, Henon and
    Wielen (1974): radius from the cumulative mass, speed by rejection from the isotropic
    distribution function, then scaled to Henon's units.

    The stars are large enough to touch often, and that is what the example shows: about a
    hundred merges in the dense middle within the first time unit; from t = 1.5 one merged star,
    heavier and larger than the rest, runs away and swallows star after star (40 % of the mass by
    t = 2.5, 60 % by t = 5), while the others orbit it. Span: 2,500 steps (t = 2.5).

    Stars small enough to touch rarely would pass each other closer than a step can follow:
    nothing softens the pull, and the exact step uses one time step for all. With radius 0.008 two
    stars touch 0.016 apart, at relative speeds of 0.5 to 2.6 (1.3 typical) in the first time
    unit, so the closest pass lasts 6 to 31 steps of 0.001 (13 typical). With radius 0.0005 the
    few that touch pass in a third of a step; and point stars, which never touch, drift in energy
    by 1e-3 within the first 1,000 steps, where the solar system drifts by 2e-8 and the figure
    eight by 1e-13.
    """
    rng = random.Random(seed)
    scale = 3.0 * math.pi / 16.0  # Plummer radius in Henon units
    mass = 1.0 / count
    radius = 0.008
    bodies = []

    def isotropic(length):
        z = rng.uniform(-1.0, 1.0)
        phi = rng.uniform(0.0, 2.0 * math.pi)
        s = math.sqrt(1.0 - z * z)
        return (length * s * math.cos(phi), length * s * math.sin(phi), length * z)

    while len(bodies) < count:
        x1 = rng.uniform(1e-10, 1.0)
        r = 1.0 / math.sqrt(x1 ** (-2.0 / 3.0) - 1.0)  # in units of the Plummer radius
        if r > 4.0:  # the outskirts would only stretch the view
            continue
        while True:
            q = rng.uniform(0.0, 1.0)
            if rng.uniform(0.0, 0.1) < q * q * (1.0 - q * q) ** 3.5:
                break
        speed = q * math.sqrt(2.0) * (1.0 + r * r) ** -0.25
        position = isotropic(r * scale)
        velocity = isotropic(speed / math.sqrt(scale))
        if any(math.dist(position, b["position"]) < 6.0 * radius for b in bodies):
            continue  # no star starts touching another
        shade = rng.uniform(0.6, 1.0)
        bodies.append(body(f"Star {len(bodies) + 1}", mass, radius,
                           (shade, shade * 0.9, 1.0 - 0.5 * shade), position, velocity,
                           trace=False))
    zero_momentum(bodies)
    return document("Merging star cluster: 1000 stars collide, one swallows hundreds (G = M = 1)",
                    bodies, 0.001, 1.0, 1.0, view={"roll": -0.4})


EXAMPLES = {
    "Solar System": solar_system,
    "Earth and Moon": earth_moon,
    "Figure Eight": figure_eight,
    "Pythagorean Three-Body Problem": pythagorean,
    "Binary Star with Planet": binary_with_planet,
    "Head-On Merge": head_on_merge,
    "Bouncing Bodies": bouncing,
    "Merging Star Cluster": merging_cluster,
}


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    out.mkdir(parents=True, exist_ok=True)
    for title, make in EXAMPLES.items():
        path = out / (title + ".nbs")
        with open(path, "wb") as f:
            plistlib.dump(make(), f, fmt=plistlib.FMT_XML, sort_keys=False)
        print(path)


if __name__ == "__main__":
    main()
