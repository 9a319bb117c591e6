#!/usr/bin/env python3
"""Fails when a folder of src/ includes a folder above it (or beside it).

The folders form a one-way stack so that a run reads bottom-up:
definitions, then MSD, then reading and crediting, then reports, then the
driver. Tests, fuzz targets and benchmarks may include from anywhere.
"""
import pathlib
import re
import sys

LEVEL = {"platform": 0, "support": 1, "msd": 2, "lang": 2, "config": 3,
         "logs": 4, "reports": 5, "driver": 6}
EXEMPT = re.compile(r"(_test|_fuzz|_perftest|_test_fixture|_test_support)\.(cc|h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
faults = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cc") or EXEMPT.search(path.name):
        continue
    folder = path.relative_to(src).parts[0]
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        m = INCLUDE.match(line)
        if not m or m.group(1) == folder:
            continue
        other = m.group(1)
        if other not in LEVEL or LEVEL[other] >= LEVEL[folder]:
            faults.append(f"{path}:{number}: {folder}/ includes {other}/")
for fault in faults:
    print(fault)
print(f"{len(faults)} layering faults")
sys.exit(1 if faults else 0)
