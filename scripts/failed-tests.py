#!/usr/bin/env python3
# Prints the end of the output of every failed test of a ctest JUnit file.
import sys
import xml.etree.ElementTree as ET

LINES = 60
root = ET.parse(sys.argv[1]).getroot()
for case in root.iter("testcase"):
    if case.get("status") != "fail":
        continue
    out = case.findtext("system-out") or ""
    lines = out.splitlines()
    print(f"==== Failed: {case.get('name')} ({case.get('time')} s), last {min(LINES, len(lines))} lines of output ====")
    print("\n".join(lines[-LINES:]))
    print()
