#!/usr/bin/env python3
"""Fails when a resource that the game names is missing from the built resources.

    check_resources.py --resources DIR --manifest assets/manifest.txt \
        [--code Classes --not-resources assets/not_resources.txt]

Two sources of names: the manifest (every file the resources must hold) and the
string literals of the game's code that end in a resource extension, so code cannot
name a picture, sheet, font, sound or data file that the build does not make.
"""

import argparse
import os
import plistlib
import re
import sys

SIZE_FOLDERS = ("SD", "HD", "HDR")
EXTENSIONS = (".png", ".plist", ".ttf", ".ogg", ".json", ".atlas")
CODE_FILES = (".h", ".hpp", ".cpp", ".cc")


def read_manifest(path):
    """{section: [names]} with sections "sized", "shared" and "frames PLIST"."""
    sections = {}
    current = None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1].strip()
                sections.setdefault(current, [])
            elif current is None:
                raise SystemExit(f"{path}:{number}: entry before any [section]")
            else:
                sections[current].append(line)
    return sections


class Resources:
    def __init__(self, root):
        self.root = root
        self.frames = {}

    def shared(self, name):
        return os.path.isfile(os.path.join(self.root, name))

    def sized(self, name):
        return all(os.path.isfile(os.path.join(self.root, f, name)) for f in SIZE_FOLDERS)

    def frames_of(self, folder, plist):
        key = (folder, plist)
        if key not in self.frames:
            path = os.path.join(self.root, folder, plist)
            try:
                with open(path, "rb") as f:
                    self.frames[key] = set(plistlib.load(f).get("frames", {}))
            except (OSError, plistlib.InvalidFileException, AttributeError):
                self.frames[key] = set()
        return self.frames[key]

    def sheet_frame(self, name):
        """True when every size folder has a sheet holding a frame of this name."""
        for folder in SIZE_FOLDERS:
            base = os.path.join(self.root, folder)
            plists = [os.path.relpath(os.path.join(d, p), base)
                      for d, _, files in os.walk(base) for p in files if p.endswith(".plist")]
            if not any(name in self.frames_of(folder, p) for p in plists):
                return False
        return True

    def named(self, name):
        return self.shared(name) or self.sized(name) or self.sheet_frame(name)


def manifest_problems(resources, sections):
    problems = []
    for section, names in sections.items():
        for name in names:
            if section == "sized":
                missing = [f for f in SIZE_FOLDERS
                           if not os.path.isfile(os.path.join(resources.root, f, name))]
                if missing:
                    problems.append(f"{name} missing in {', '.join(missing)}")
            elif section == "shared":
                if not resources.shared(name):
                    problems.append(f"{name} missing")
            elif section.startswith("frames "):
                plist = section.split(None, 1)[1]
                missing = [f for f in SIZE_FOLDERS if name not in resources.frames_of(f, plist)]
                if missing:
                    problems.append(f"frame {name} missing from {plist} in {', '.join(missing)}")
            else:
                problems.append(f"unknown manifest section [{section}]")
    return problems


def string_literals(source):
    """The string literals of C++ source text, comments and character literals skipped."""
    literals = []
    i, n = 0, len(source)
    while i < n:
        ch = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif ch in "\"'":
            j = i + 1
            chars = []
            while j < n and source[j] != ch and source[j] != "\n":
                if source[j] == "\\" and j + 1 < n:
                    chars.append(source[j:j + 2])
                    j += 2
                    continue
                chars.append(source[j])
                j += 1
            if ch == '"':
                literals.append("".join(chars))
            i = j + 1
        else:
            i += 1
    return literals


def is_resource_name(literal):
    """A whole file name: not a format, a fragment to concatenate, an address or a path."""
    if not literal.endswith(EXTENSIONS) or "%" in literal or "://" in literal:
        return False
    base = os.path.basename(literal)
    return not literal.startswith("/") and base[:1] not in ("", ".", "_") and \
        re.fullmatch(r"[\w .\-/]+", literal) is not None


def code_names(folders):
    """{name: [file:line, ...]} for every resource-like literal in the code."""
    found = {}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for file in sorted(files):
                if not file.endswith(CODE_FILES):
                    continue
                path = os.path.join(root, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    source = f.read()
                for literal in string_literals(source):
                    if is_resource_name(literal):
                        found.setdefault(literal, []).append(path)
    return found


def read_list(path):
    if not path:
        return set()
    with open(path) as f:
        return {line.split("#", 1)[0].strip() for line in f} - {""}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--code", action="append", default=[], help="a folder of game code")
    parser.add_argument("--not-resources", help="file names the code uses that are no resources")
    parser.add_argument("--stamp", help="touched when every check passes")
    args = parser.parse_args(argv)

    resources = Resources(args.resources)
    problems = manifest_problems(resources, read_manifest(args.manifest))
    allowed = read_list(args.not_resources)
    for name, places in sorted(code_names(args.code).items()):
        if name not in allowed and not resources.named(name):
            problems.append(f"{name} named in {', '.join(sorted(set(places)))} but not built")
    if problems:
        print("missing resources:\n  " + "\n  ".join(problems), file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
