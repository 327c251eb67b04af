#!/usr/bin/env python3
"""Writes a Gravitas document of N bodies for the session benchmark.

The bodies lie at random (fixed seed) in a cube of the given spread around the origin, at rest,
all of one radius; traces off, vectors off; one view whose camera frames the cube. Usage:

    make_document.py BODIES [--spread S] [--radius R] [--seed N] > world.nbs
"""
import argparse
import math
import random
import sys


def real(key, value):
    return f"\t\t\t<key>{key}</key>\n\t\t\t<real>{value!r}</real>\n"


def flag(key, value):
    return f"\t\t\t<key>{key}</key>\n\t\t\t<{'true' if value else 'false'}/>\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bodies", type=int)
    parser.add_argument("--spread", type=float, default=1000.0, help="edge of the cube")
    parser.add_argument("--radius", type=float, default=4.0)
    parser.add_argument("--seed", type=int, default=42)
    parser.add_argument("--time-step", type=float, default=0.01)
    parser.add_argument("--adaptive", action="store_true", help="adaptive time stepping on")
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    half = args.spread / 2
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        '<plist version="1.0">\n<dict>\n'
        f"\t<key>Time step</key>\n\t<real>{args.time_step!r}</real>\n"
        f"\t<key>Adaptive time stepping</key>\n\t<{'true' if args.adaptive else 'false'}/>\n"
        "\t<key>Gravitational constant</key>\n\t<real>1.0</real>\n"
        "\t<key>Collision model</key>\n\t<true/>\n"
        "\t<key>Coefficient of restitution</key>\n\t<real>1.0</real>\n"
        "\t<key>Milliseconds per update</key>\n\t<real>0.0</real>\n"
        f"\t<key>World name</key>\n\t<string>{args.bodies} bodies</string>\n"
        "\t<key>Trace history points</key>\n\t<integer>0</integer>\n"
        "\t<key>Bodies</key>\n\t<dict>\n"
    ]
    for i in range(args.bodies):
        out.append(f"\t\t<key>{100 + i}</key>\n\t\t<dict>\n")
        for axis in "XYZ":
            out.append(real(f"Position {axis}", rnd.uniform(-half, half)))
        for axis in "XYZ":
            out.append(real(f"Velocity {axis}", 0.0))
        out.append(real("Mass", 1.0))
        out.append(real("Radius", args.radius))
        for channel in "RGB":
            out.append(real(f"Color {channel}", rnd.uniform(0.2, 1.0)))
        out.append(flag("Trace enable", False))
        out.append(flag("Show vectors", False))
        out.append(f"\t\t\t<key>Body name</key>\n\t\t\t<string>Body {i}</string>\n\t\t</dict>\n")
    # The 45-degree frustum takes in the cube's bounding sphere from this distance.
    distance = half * math.sqrt(3) / math.sin(math.radians(22.5)) + half
    out.append("\t</dict>\n\t<key>Views</key>\n\t<dict>\n\t\t<key>0</key>\n\t\t<dict>\n")
    out.append(real("Camera position X", 0.0) + real("Camera position Y", 0.0))
    out.append(real("Camera position Z", distance))
    for axis in "XYZ":
        out.append(real(f"Camera focus {axis}", 0.0))
    out.append(flag("Trackball enable", True))
    for angle in ("roll", "pitch", "yaw"):
        out.append(real(f"Trackball {angle}", 0.0))
    out.append(flag("Track center of mass enable", False) + real("Camera autodistance", 200.0))
    out.append(flag("Track body enable", False))
    out.append("\t\t\t<key>Track body ID</key>\n\t\t\t<integer>0</integer>\n")
    out.append(flag("Gridline enable", True) + flag("Show trace lines", False))
    out.append(flag("Show vectors", False) + real("Gridline spacing", 100.0))
    for channel in "RGB":
        out.append(real(f"Gridline color {channel}", 0.1))
    out.append("\t\t\t<key>Selected body ID</key>\n\t\t\t<integer>0</integer>\n")
    out.append("\t\t\t<key>Window width</key>\n\t\t\t<integer>800</integer>\n")
    out.append("\t\t\t<key>Window height</key>\n\t\t\t<integer>600</integer>\n")
    out.append("\t\t\t<key>View name</key>\n\t\t\t<string>Session</string>\n")
    out.append("\t\t</dict>\n\t</dict>\n</dict>\n</plist>\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
