"""Run inside Blender by art/bake: builds the models of one group and writes those that changed.

A group's models.py has `MODELS`, a dictionary from name to a function that returns a Model, and
may have `FILES`, from a path under assets/ to a function that returns its text or bytes.
"""

import importlib
import sys
from fnmatch import fnmatch
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
ASSETS = ART.parent / "assets"
sys.dont_write_bytecode = True
sys.path.insert(0, str(ART))

from kit import gltf, occlusion, preview  # noqa: E402


def write_if_changed(path, data):
    """Returns whether the file had to be written."""
    data = data.encode() if isinstance(data, str) else data
    if path.exists() and path.read_bytes() == data:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return True


def bake_model(group, name, model, preview_folder):
    """Shades and writes one model, and reports its cost when it changed."""
    model.name = name
    occlusion.bake_occlusion(model)
    whole = model.flattened()
    if write_if_changed(ASSETS / "models" / group / f"{name}.glb", gltf.encode(model)):
        print(f"{group}/{name}: {whole.triangle_count()} triangles, {len(whole.patches)} draws")
    if preview_folder and whole.patches:
        preview.draw(whole, Path(preview_folder).resolve() / f"{name}.png")


def bake_group(group, pattern, preview_folder=None):
    """Bakes the group's models and files whose names match the shell pattern."""
    source = importlib.import_module(f"{group}.models")
    models = {name: build for name, build in source.MODELS.items() if fnmatch(name, pattern)}
    files = {path: build for path, build in getattr(source, "FILES", {}).items()
             if fnmatch(Path(path).stem, pattern)}
    if not models and not files:
        raise LookupError(f"nothing in {group} is named {pattern}")
    for name, build in models.items():
        bake_model(group, name, build(), preview_folder)
    for path, build in files.items():
        if write_if_changed(ASSETS / path, build()):
            print(path)


if __name__ == "__main__":
    bake_group(*sys.argv[sys.argv.index("--") + 1:])
