#!/usr/bin/env python3
"""Checks which folders of src/ may include which.

Each folder names the folders that its files may include. The engine's folders stand in one
order, each above those before it; the game's folders stand in another, and their headers may
include only folders below them, so no two headers of the game include each other in a circle.
The game's sources (.cpp) are one library and may include any of the game's headers.
Prints each include that breaks a rule, and exits 1 if there was one.
"""
import os
import re
import sys

ENGINE = ["engine/core", "engine/physics", "engine/anim", "engine/audio", "engine/render",
          "engine/ui", "engine/shell"]
GAME = ["framework", "boat_model", "racing", "simulation", "saves", "garage", "online"]

# The folders that each folder's files may include, besides its own.
ALLOWED = {folder: set(ENGINE[:i]) for i, folder in enumerate(ENGINE)}
ALLOWED["protocol"] = set()
ALLOWED["services"] = {"engine/core", "protocol"}
ALLOWED["server"] = {"protocol"}
GAME_BELOW = set(ENGINE) | {"services", "protocol"}
for folder in GAME:
    ALLOWED[folder] = GAME_BELOW | set(GAME)
ALLOWED["scenes"] = GAME_BELOW | set(GAME)
ALLOWED["app"] = ALLOWED["scenes"] | {"scenes"}

# Single files that may include more than their folder, each to judge with the game's own code:
# the server reads a boat-show entry with the game's own readers, and the room host builds a
# published boat with the game's catalogue and engine arithmetic to judge the run it is sent with.
FILE_ALLOWED = {
    "server/boat_entry.cpp": {"saves", "online"},
    "server/rooms/boat_judge.cpp": {"boat_model", "racing", "saves", "simulation"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine/" + parts[1]
    return parts[0] if len(parts) > 1 else ""


def header_may_include(source, target):
    """A game header includes only the game folders below its own."""
    if source in GAME and target in GAME:
        return GAME.index(target) < GAME.index(source)
    return True


def check(root):
    faults = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            source = folder_of(relative)
            allowed = ALLOWED.get(source)
            if allowed is not None and relative in FILE_ALLOWED:
                allowed = allowed | FILE_ALLOWED[relative]
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match or not os.path.exists(os.path.join(root, match.group(1))):
                        continue
                    target = folder_of(match.group(1))
                    if target == source:
                        continue
                    if allowed is None:
                        faults.append(f"{relative}:{number}: {source or 'src'} has no rule")
                    elif target not in allowed:
                        faults.append(f"{relative}:{number}: {source} may not include {target}")
                    elif name.endswith(".h") and not header_may_include(source, target):
                        faults.append(f"{relative}:{number}: a header of {source} may not include "
                                      f"{target}, which stands above it")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "src"
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
