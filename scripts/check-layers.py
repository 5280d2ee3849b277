#!/usr/bin/env python3
"""The include rules of the layers: no source file includes a header of a folder
above its own (the order of TVLO_FOLDERS in the top CMakeLists.txt), and no
engine folder includes a window header (platform/ui or any */ui folder).

check-layers.py [ROOT]: prints each break and exits 1, else a one-line summary."""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_list(root):
    text = (root / "CMakeLists.txt").read_text(errors="replace")
    m = re.search(r"set\(\s*TVLO_FOLDERS(.*?)\)", text, re.S)
    if not m:
        sys.exit("check-layers: no TVLO_FOLDERS list in %s" % (root / "CMakeLists.txt"))
    words = [w for line in m.group(1).splitlines() for w in line.split("#", 1)[0].split()]
    return {folder: rank for rank, folder in enumerate(words)}


def owner(path, ranks):
    parts = pathlib.PurePosixPath(path).parts
    for n in range(len(parts) - 1, 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in ranks:
            return candidate
    return None


def is_window_folder(folder):
    return folder == "platform/ui" or folder.endswith("/ui") or folder.startswith("programs/")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    ranks = folder_list(root)
    breaks, count = [], 0
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp", ".inc") or not source.is_file():
            continue
        rel = source.relative_to(root).as_posix()
        if rel.startswith(("tests/", "bench/", "build/")):
            continue
        mine = owner(rel, ranks)
        if mine is None:
            continue
        count += 1
        for header in INCLUDE.findall(source.read_text(errors="replace")):
            theirs = owner(header, ranks)
            if theirs is None or theirs == mine:
                continue
            if is_window_folder(theirs) and not is_window_folder(mine):
                breaks.append("%s (engine folder %s) includes the window header %s" % (rel, mine, header))
            elif ranks[theirs] > ranks[mine]:
                breaks.append("%s (folder %s) includes %s of the higher folder %s" % (rel, mine, header, theirs))
    if breaks:
        print("%d include(s) break the layers:" % len(breaks))
        for b in breaks:
            print("    " + b)
        return 1
    print("Layers hold: no upward or engine-to-window include in %d source files" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
