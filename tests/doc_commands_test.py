#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every command the documents show in a code block exists: each `make TARGET` is a target of the
Makefile, and each option of a `tarvenzo-keys` command is one the driver's --help lists.

usage: doc_commands_test.py SOURCE_DIR TARVENZO_KEYS
"""
import re
import subprocess
import sys
from pathlib import Path


def code_lines(text):
    """The lines of fenced blocks and of blocks indented by four spaces after a blank line."""
    lines, fenced, indented, blank = [], False, False, True
    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            lines.append(line.strip())
            continue
        if line.startswith("    ") and (blank or indented) and not line.lstrip().startswith("-"):
            indented = True
            lines.append(line.strip())
        elif line.strip():
            indented = False
        blank = not line.strip()
    return lines


def main():
    source, driver = Path(sys.argv[1]), sys.argv[2]
    makefile = (source / "Makefile").read_text(encoding="utf-8")
    targets = set(re.findall(r"^([A-Za-z0-9_.-]+):", makefile, re.M))
    for phony in re.findall(r"^\.PHONY:(.*)$", makefile, re.M):
        targets.update(phony.split())
    usage = subprocess.run([driver, "--help"], capture_output=True, text=True, check=True).stdout
    options = set(re.findall(r"--[a-z][a-z-]*", usage))

    failures = []
    checked = 0
    for document in ("README.md", "docs/HACKING.md"):
        for line in code_lines((source / document).read_text(encoding="utf-8")):
            command = line.split("#", 1)[0].strip()
            if command.startswith("make"):
                for target in command.split()[1:]:
                    if "=" in target or target.startswith("-"):
                        continue  # a variable or a flag of make's own
                    checked += 1
                    if target not in targets:
                        failures.append(f"{document}: '{line}': no make target '{target}'")
            elif command.startswith("tarvenzo-keys"):
                for option in re.findall(r"(?<!\S)--[a-z][a-z-]*", command):
                    checked += 1
                    if option not in options:
                        failures.append(f"{document}: '{line}': the driver has no {option}")
    for failure in failures:
        print("FAIL:", failure)
    if checked == 0:
        print("FAIL: no command found: the documents' code blocks changed shape")
        return 1
    print(f"doc commands: {checked} targets and options, all there" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
