#!/usr/bin/env python3
"""Regenerates the examples into a temporary folder and compares them with the committed ones."""
import filecmp
import subprocess
import sys
import tempfile
from pathlib import Path

examples = Path(sys.argv[1])
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, str(examples / "generate_examples.py"), out], check=True,
                   stdout=subprocess.DEVNULL)
    made = sorted(p.name for p in Path(out).glob("*.nbs"))
    committed = sorted(p.name for p in examples.glob("*.nbs"))
    if made != committed:
        sys.exit(f"generated {made}, committed {committed}")
    differ = [n for n in made if not filecmp.cmp(Path(out) / n, examples / n, shallow=False)]
    if differ:
        sys.exit(f"regenerated examples differ from the committed ones: {differ}")
print(f"{len(made)} examples regenerate as committed")
