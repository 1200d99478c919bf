# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running calculator over AT-SPI as a screen reader would: the frame, every control
with its name and role, keys pressed through the Action interface, and the displays read back."""
import re
import sys
import time

import pyatspi

KEYS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Clear", "Clear entry", "Plus", "Minus",
        "Times", "Divided by", "Equals", "Percent", "Decimal point", "Convert lire to euro",
        "Convert euro to lire", "Home page"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def find_frame():
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for child in app:
                if child is not None and child.name == "Tarvenzo":
                    return child
        time.sleep(0.2)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


frame = find_frame()
if frame is None:
    print("FAIL: no accessible object named Tarvenzo")
    sys.exit(1)
check(frame.getRoleName() == "frame", "the top level is a %s, not a frame" % frame.getRoleName())

controls = list(descendants(frame))
buttons = {c.name: c for c in controls if c.getRoleName() == "push button"}
labels = [c for c in controls if c.getRoleName() == "label"]
check(sorted(buttons) == sorted(KEYS), "buttons are %s" % sorted(buttons))
check(any(l.name.startswith("Readout ") for l in labels), "no readout label")
check(any(l.name.startswith("Converted amount ") for l in labels), "no conversion line label")

for name in ["1", "2", "Plus", "3", "Equals", "Convert lire to euro"]:
    action = buttons[name].queryAction()
    check(action.nActions >= 1 and action.doAction(0), "cannot press %s" % name)
    time.sleep(0.1)


def label(prefix):
    for l in descendants(frame):
        if l is not None and l.getRoleName() == "label" and l.name.startswith(prefix):
            return l.name
    return None


deadline = time.time() + 5
while time.time() < deadline and label("Converted amount") != "Converted amount \u20ac 0.01":
    time.sleep(0.1)
check(label("Readout") == "Readout 15", "readout reads %r" % label("Readout"))
check(label("Converted amount") == "Converted amount \u20ac 0.01",
      "conversion line reads %r" % label("Converted amount"))

# The tape beside the calculator: a list whose items a screen reader reads one by one.
tape_lines = []
deadline = time.time() + 5
while time.time() < deadline and "= 15" not in tape_lines:
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and window.name == "Tarvenzo tape":
                tape_lines = [c.name for c in descendants(window)
                              if c.getRoleName() == "list item"]
    time.sleep(0.1)
# A date line first (the day, and the time the run began), then the lines.
check(len(tape_lines) == 5 and re.search(r"\d{4}", tape_lines[0]) is not None and
      tape_lines[1:4] == ["12 +", "3 =", "= 15"], "the tape reads %r" % tape_lines)

# The picture is a button a screen reader can press: with no home page set, the About box opens.
action = buttons["Home page"].queryAction()
check(action.nActions >= 1 and action.doAction(0), "cannot press the picture")
about = None
deadline = time.time() + 5
while time.time() < deadline and about is None:
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and window.name == "About Tarvenzo":
                about = window
    time.sleep(0.1)
check(about is not None, "pressing the picture opened no About box")

if not failures:
    print("atspi: all checks passed")
sys.exit(1 if failures else 0)
