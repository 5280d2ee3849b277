#!/usr/bin/env python3
# Prints the end of the output of every failed test of a ctest JUnit file
# (with --names, only their names).
import sys
import xml.etree.ElementTree as ET

LINES = 60
names_only = sys.argv[1] == "--names"
root = ET.parse(sys.argv[-1]).getroot()
for case in root.iter("testcase"):
    if case.get("status") != "fail":
        continue
    if names_only:
        print(f"  {case.get('name')}")
        continue
    out = case.findtext("system-out") or ""
    lines = out.splitlines()
    print(f"==== Failed: {case.get('name')} ({case.get('time')} s), last {min(LINES, len(lines))} lines of output ====")
    print("\n".join(lines[-LINES:]))
    print()
