#!/usr/bin/env python3
"""Fails on any include that runs upward between the project's folders.

Reads the table of allowed arrows (cmake/layers.txt) and every `#include "folder/..."` of the
source folders it names, and prints file:line for each include the table does not allow.
Usage: scripts/check_layers.py [SOURCE_ROOT]  (the checkout by default)
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c", ".mm", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def read_table(path):
    """The table's folders in the order written, each with the set it may include (None: any)."""
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, allowed = line.partition(":")
        if not sep:
            sys.exit(f"{path}:{number}: expected 'folder: allowed folders'")
        names = allowed.split()
        table[folder.strip()] = None if names == ["*"] else set(names)
    return table


def layer_of(relative, table):
    """The most specific folder of the table that holds the file (tools/simulator before tools)."""
    best = None
    for folder in table:
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def upward_includes(root, table):
    folders = {folder.split("/", 1)[0] for folder in table}
    for top in sorted(folders):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            layer = layer_of(relative, table)
            allowed = table[layer]
            if allowed is None:
                continue
            own = layer.split("/", 1)[0]
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target == own or target in allowed or target not in folders:
                    continue
                yield f"{relative}:{number}: {layer} may not include {target}/ ({line.strip()})"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    root = root.resolve()
    table = read_table(root / "cmake" / "layers.txt")
    missing = [folder for folder in table if not (root / folder).is_dir()]
    if missing:
        sys.exit("folders in cmake/layers.txt that the tree does not hold: " + " ".join(missing))
    found = list(upward_includes(root, table))
    for report in found:
        print(report)
    if found:
        print(f"{len(found)} include(s) run upward; cmake/layers.txt lists the arrows allowed")
        return 1
    print("every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
