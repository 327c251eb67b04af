#!/usr/bin/env python3
"""The layer check against small trees of its own: what it refuses and what it lets pass."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"

DIAGRAM = """# A tree

Layers, bottom to top:

```
base/            the base
model/  view/    beside each other
app/             the top
```
"""


def run(files):
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "README.md").write_text(DIAGRAM)
        for folder in ("base", "model", "view", "app"):
            (Path(root) / folder).mkdir()
        for name, text in files.items():
            (Path(root) / name).write_text(text)
        done = subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("downwards and beside", {"base/B.h": "", "model/M.h": '#include "B.h"\n',
                                      "view/V.cpp": '#include "M.h"\n#include <vector>\n',
                                      "app/A.cpp": '#include "V.h"\n#include "ui_A.h"\n',
                                      "view/V.h": ""}, 0, []),
            ("upwards", {"base/B.cpp": '#include "M.h"\n', "model/M.h": ""}, 1,
             ["base/B.cpp:1: base/ includes M.h of model/, a layer above"]),
            ("a circle beside", {"model/M.h": '#include "V.h"\n', "view/V.h": '#include "M.h"\n'},
             1, ["folders of one line include each other in a circle"]),
            ("one name in two folders", {"model/X.h": "", "view/X.h": ""}, 1,
             ["X.h: one name in model/, view/"]),
        ]
        for name, files, status, lines in cases:
            with self.subTest(name):
                code, out = run(files)
                self.assertEqual(code, status, out)
                for line in lines:
                    self.assertIn(line, out)

    def test_the_tree_follows_its_readme(self):
        done = subprocess.run([sys.executable, str(CHECKER)], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()
