#!/usr/bin/env python3
"""Refuses an #include that crosses the README's layer diagram the wrong way.

The diagram (README.md, the code block after "Layers, bottom to top") lists the folders bottom to
top; a folder reaches only the folders below it, and those beside it on its own line as long as
the folders of one line do not include each other in a circle. Our includes name a header without
its folder ("World.h"), so each header is found by its name among the layered folders; a name that
two folders share is refused as well, since it could not be told which folder is meant. System
headers (<...>) and headers generated at build time (ui_*.h) are not ours and are left alone.

Usage: check-layers.py [ROOT]   (ROOT defaults to the repository holding this script)
Exit status 0 when every include follows the diagram, 1 with one line per fault otherwise.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp"}


def read_layers(readme):
    """The diagram's lines, bottom to top, each a list of folder names."""
    text = readme.read_text(encoding="utf-8")
    start = text.find("Layers, bottom to top")
    if start < 0:
        raise SystemExit(f"{readme}: no layer diagram (\"Layers, bottom to top\")")
    block = re.search(r"```\n(.*?)```", text[start:], re.DOTALL)
    if not block:
        raise SystemExit(f"{readme}: the layer diagram has no code block")
    layers = []
    for line in block.group(1).splitlines():
        # The folders come first, each ending in "/", then the description.
        folders = []
        for word in line.split():
            if not word.endswith("/"):
                break
            folders.append(word.rstrip("/"))
        if folders:
            layers.append(folders)
    return layers


def headers_by_name(root, level):
    """Each header name of the layered folders, with the folders that hold one of that name."""
    found = {}
    for folder in level:
        for path in sorted((root / folder).rglob("*.h")):
            found.setdefault(path.name, []).append(folder)
    return found


def find_cycle(edges):
    """A circle among the folders of one line, as a list of folders, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt, trail + [nxt])
                if cycle:
                    return cycle
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            cycle = visit(node, [node])
            if cycle:
                return cycle
    return None


def check(root):
    layers = read_layers(root / "README.md")
    level = {folder: i for i, line in enumerate(layers) for folder in line}
    missing = [folder for folder in level if not (root / folder).is_dir()]
    faults = [f"README.md: the layer diagram names {f}/, which does not exist" for f in missing]
    headers = headers_by_name(root, [f for f in level if f not in missing])
    for name, folders in sorted(headers.items()):
        if len(folders) > 1:
            faults.append(f"{name}: one name in {', '.join(f + '/' for f in folders)}")
    beside = {}
    for folder in level:
        if folder in missing:
            continue
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                name = Path(match.group(1)).name
                owners = headers.get(name)
                if not owners or len(owners) > 1:
                    continue
                target = owners[0]
                if target == folder:
                    continue
                where = f"{path.relative_to(root)}:{text.count(chr(10), 0, match.start()) + 1}"
                if level[target] > level[folder]:
                    faults.append(f"{where}: {folder}/ includes {name} of {target}/, a layer above")
                elif level[target] == level[folder]:
                    beside.setdefault(folder, {}).setdefault(target, where)
    edges = {folder: set(targets) for folder, targets in beside.items()}
    cycle = find_cycle(edges)
    if cycle:
        steps = [f"{a}/ -> {b}/ ({beside[a][b]})" for a, b in zip(cycle, cycle[1:])]
        faults.append("folders of one line include each other in a circle: " + ", ".join(steps))
    return faults


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
