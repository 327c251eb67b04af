#!/usr/bin/env python3
"""Checks that the translation files hold exactly the program's source texts.

check_translations.py LUPDATE SOURCE_LIST TS_FILE... [--plurals-only TS_FILE]
                      [-- LUPDATE_OPTION...]

Runs lupdate over the sources into copies of the files and compares: a text in the sources that
a file lacks is missing, a text in a file that the sources no longer have has vanished. Every
text of a translation (a file with a language) must also be translated. The file after
--plurals-only holds only the texts with a count (the source language's plural forms). Says which texts fail,
and how to bring the files up to date.
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def messages(path):
    """The file's texts as {(context, source, comment): finished} and its language."""
    root = ElementTree.parse(path).getroot()
    found = {}
    for context in root.iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            key = (name, message.findtext("source", ""), message.findtext("comment", ""))
            translation = message.find("translation")
            found[key] = translation is not None and translation.get("type") not in (
                "unfinished", "vanished", "obsolete")
    return found, root.get("language", "")


def describe(key):
    context, source, comment = key
    return f'  {context}: "{source}"' + (f" ({comment})" if comment else "")


def main(argv):
    if "--" in argv:
        split = argv.index("--")
        argv, options = argv[:split], argv[split + 1:]
    else:
        options = []
    plurals = []
    if "--plurals-only" in argv:
        at = argv.index("--plurals-only")
        plurals = [Path(argv[at + 1])]
        argv = argv[:at] + argv[at + 2:]
    lupdate, source_list, ts_files = argv[1], argv[2], [Path(f) for f in argv[3:]]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        for group, extra in ((ts_files, []), (plurals, ["-pluralonly"])):
            if not group:
                continue
            copies = [str(Path(scratch) / f.name) for f in group]
            for original, copy in zip(group, copies):
                shutil.copyfile(original, copy)
            run = subprocess.run([lupdate, "@" + source_list, *extra, *options, "-ts", *copies],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(run.stdout + run.stderr)
                return 1
        ts_files += plurals
        copies = [Path(scratch) / f.name for f in ts_files]
        for original, copy in zip(ts_files, copies):
            before, _ = messages(original)
            after, language = messages(copy)
            missing = sorted(after.keys() - before.keys())
            vanished = sorted(before.keys() - after.keys())
            untranslated = sorted(k for k, done in after.items() if language and not done
                                  and k not in missing)
            for what, keys in (("missing (in the sources, not in the file)", missing),
                               ("vanished (in the file, no longer in the sources)", vanished),
                               (f"not translated into '{language}'", untranslated)):
                if keys:
                    problems.append(f"{original.name}: {len(keys)} text(s) {what}:")
                    problems.extend(describe(k) for k in keys)
    if problems:
        print("\n".join(problems))
        print("\nRun `cmake --build build --target gravitas_lupdate`, translate the texts it "
              "marks unfinished in translations/gravitas_*.ts (see TRANSLATING.md), and commit "
              "the .ts files.")
        return 1
    print(f"{len(ts_files)} translation file(s) hold every source text, all translated.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
