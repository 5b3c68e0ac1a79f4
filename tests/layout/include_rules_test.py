"""The include check passes the sources as they are, and fails on an include that reaches the
wrong way: an engine folder that names the game, and a game header that names a folder above it."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "../../scripts/include-rules.py")
SOURCES = os.path.join(HERE, "../../src")


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def tree(files):
    """A folder like src/ holding FILES (path: text)."""
    root = tempfile.mkdtemp()
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as out:
            out.write(text)
    return root


def main():
    failures = []
    shipped = run(SOURCES)
    if shipped.returncode != 0:
        failures.append("the sources break the include rules:\n" + shipped.stdout)

    base = {
        "engine/core/log.h": "#pragma once\n",
        "engine/render/mesh.h": '#include "engine/core/log.h"\n',
        "boat_model/boat_profile.h": '#include "framework/prelude.h"\n',
        "framework/prelude.h": '#include "engine/core/log.h"\n',
        "garage/spend.h": '#include "boat_model/boat_profile.h"\n',
        "garage/spend.cpp": '#include "online/zu_playfab.h"\n',
        "online/zu_playfab.h": '#include "garage/spend.h"\n',
        "server/store.h": '#include "protocol/backend.h"\n',
        "protocol/backend.h": "#pragma once\n",
    }
    if run(tree(base)).returncode != 0:
        failures.append("a tree that keeps the rules was refused: " + run(tree(base)).stdout)

    planted = {
        "engine/core/clock.cpp": ('#include "boat_model/boat_profile.h"\n', "engine/core may not include"),
        "engine/core/text.h": ('#include "engine/render/mesh.h"\n', "engine/core may not include"),
        "boat_model/boat_data.h": ('#include "garage/spend.h"\n', "stands above it"),
        "server/rooms.cpp": ('#include "garage/spend.h"\n', "server may not include"),
        "protocol/rooms.h": ('#include "engine/core/log.h"\n', "protocol may not include"),
    }
    for path, (text, said) in planted.items():
        result = run(tree({**base, path: text}))
        if result.returncode == 0 or said not in result.stdout:
            failures.append(f"{path} with {text.strip()} passed: {result.stdout}")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
