#!/usr/bin/env python3
"""Checks the rooms of the tree against the table of what each may include.

The main window's room reaches a window's room only through its openers.

Every project include ("folder/File.h") of a source folder must name the folder
itself or one the table allows it; no unit (a .h with its .cpp) may reach itself
again through the includes of others. A folder with sources that the table does
not know fails too, so that a new room is placed on purpose. And every unit is
named in its room's line of ARCHITECTURE.md («Where things are»), so that a new
file is placed there on purpose as well.

Usage: check_includes.py [SOURCE_ROOT]
"""
import os
import re
import sys

# Lowest first. A room may include the rooms listed beside it and nothing else.
ALLOWED = {
    "platform": set(),
    "fees": {"platform"},
    "claimprice": {"fees", "platform"},
    "payments": {"fees", "platform"},
    "paydocs": {"payments", "fees", "platform"},
    "wording": {"claimprice", "fees", "platform"},
    "workbook": {"platform"},
    "batch": {"payments", "wording", "fees", "platform"},
    "controls": {"platform"},
    "settings": {"platform"},
    "amountinput": {"fees", "platform"},
    "about": {"controls", "platform"},
    "settingsdialog": {"settings", "controls", "platform"},
    "filings": {"amountinput", "wording", "fees", "settings", "controls", "platform"},
    "paywindow": {"paydocs", "payments", "amountinput", "wording", "fees", "settings", "controls", "platform"},
    "pricesheet": {"claimprice", "wording", "fees", "platform"},
    "pricewindow": {"pricesheet", "claimprice", "amountinput", "wording", "fees", "settings", "controls", "platform"},
    "batchrun": {"batch", "workbook", "paydocs", "payments", "wording", "claimprice", "fees", "platform"},
    "cli": {"batchrun", "batch", "workbook", "pricesheet", "paydocs", "payments", "wording", "claimprice", "fees"},
    "batchwindow": {"batchrun", "batch", "workbook", "paydocs", "payments", "wording", "fees", "settings", "controls",
                    "platform"},
    "app": {"about", "settingsdialog", "filings", "paywindow", "pricewindow", "batchwindow", "paydocs", "amountinput", "wording",
            "claimprice", "fees", "settings", "controls", "platform"},
}
# Windows: the main window reaches each only through its opener units
# (*Opener.h), never the window's own classes.
WINDOWS = {"about", "settingsdialog", "filings", "paywindow", "pricewindow", "batchwindow"}
THROUGH_OPENERS = {"app"}
# Folders that hold no part of the program: they may use any room.
OUTSIDE = {"tests", "bench", "build", "build-asan", "resources", "packaging", "scripts",
           "cmake", "docs", "man", "completion"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_EXT = (".h", ".cpp", ".hpp", ".cc")


def rooms(root):
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if name.startswith(".") or name.startswith("build") or name in OUTSIDE or not os.path.isdir(path):
            continue
        if any(f.endswith(SOURCE_EXT) for f in os.listdir(path)):
            yield name


def check(root):
    faults = []
    graph = {}
    for room in rooms(root):
        if room not in ALLOWED:
            faults.append(f"{room}/: a folder of sources that the table of rooms does not know")
            continue
        for fname in sorted(os.listdir(os.path.join(root, room))):
            if not fname.endswith(SOURCE_EXT):
                continue
            unit = f"{room}/{os.path.splitext(fname)[0]}"
            with open(os.path.join(root, room, fname), encoding="utf-8") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if "/" not in target:
                    continue  # generated headers (ui_*.h, BuildSettings.h)
                to_room = target.split("/", 1)[0]
                if to_room != room and to_room not in ALLOWED[room]:
                    faults.append(f"{room}/{fname}: includes {target}, but {room}/ may include only "
                                  + (", ".join(sorted(ALLOWED[room])) or "itself"))
                elif (room in THROUGH_OPENERS and to_room in WINDOWS
                      and not os.path.basename(target).endswith("Opener.h")):
                    faults.append(f"{room}/{fname}: includes {target}, but {room}/ reaches "
                                  f"{to_room}/ only through its *Opener.h")
                to_unit = os.path.splitext(target)[0]
                if to_unit != unit:
                    graph.setdefault(unit, set()).add(to_unit)

    # Units that reach themselves again.
    state = {}
    stack = []

    def visit(u):
        state[u] = 1
        stack.append(u)
        for v in sorted(graph.get(u, ())):
            if state.get(v) == 1:
                cycle = stack[stack.index(v):] + [v]
                faults.append("units include each other: " + " -> ".join(cycle))
            elif v not in state:
                visit(v)
        stack.pop()
        state[u] = 2

    for u in sorted(graph):
        if u not in state:
            visit(u)
    return faults


NAMED = re.compile(r"`([^`]+)`")
ROOM_LINE = re.compile(r"^- `(\w+)/`", re.M)


def unnamed_units(root):
    """The units that their room's line in ARCHITECTURE.md does not name."""
    path = os.path.join(root, "ARCHITECTURE.md")
    if not os.path.exists(path):
        return ["ARCHITECTURE.md: not found"]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("## Where things are")
    if start < 0:
        return ["ARCHITECTURE.md: no section «Where things are»"]
    end = text.find("\n## ", start + 1)
    section = text[start:end if end >= 0 else len(text)]
    # A room's line: its bullet, up to the next bullet or the section's end.
    names = {}
    marks = list(ROOM_LINE.finditer(section))
    for i, mark in enumerate(marks):
        line = section[mark.start():marks[i + 1].start() if i + 1 < len(marks) else len(section)]
        named = names.setdefault(mark.group(1), set())
        for token in NAMED.findall(line):
            for word in re.split(r"[\s,]+", token):
                named.add(os.path.splitext(os.path.basename(word))[0])
    faults = []
    for room in rooms(root):
        if room not in ALLOWED:
            continue
        units = sorted({os.path.splitext(f)[0] for f in os.listdir(os.path.join(root, room))
                        if f.endswith(SOURCE_EXT)})
        if room not in names:
            faults.append(f"{room}/: no line of its own in ARCHITECTURE.md («- `{room}/`: …»)")
            continue
        for unit in units:
            if unit not in names[room]:
                faults.append(f"{room}/{unit}: not named in the {room}/ line of ARCHITECTURE.md")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = check(os.path.abspath(root)) + unnamed_units(os.path.abspath(root))
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} fault(s) in the rooms' includes and names", file=sys.stderr)
        return 1
    print("rooms' includes: as the table allows; every unit named in ARCHITECTURE.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
