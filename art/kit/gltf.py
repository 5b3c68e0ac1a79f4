"""Writes a model as binary glTF. The same model always gives the same bytes."""

import json
import struct

import numpy as np
from mathutils import Matrix

from kit.material import linear

MIRROR = np.array([-1.0, 1.0, 1.0])  # game space is left-handed, glTF is right-handed
COMPONENT_TYPES = {"uint16": 5123, "uint32": 5125, "float32": 5126}
VERTEX_BUFFER, INDEX_BUFFER = 34962, 34963


def encode(model):
    """The bytes of the model's .glb file."""
    return _Writer(model).glb()


class _Writer:
    """Collects the document's tables and its one binary buffer."""

    def __init__(self, model):
        self.tables = {}
        self.buffer = bytearray()
        used = {patch.material: None for node in model.walk() for patch in node.shape.patches}
        self.materials = sorted(used, key=lambda m: (not m.name.startswith("slot"), m.name))
        for material in self.materials:
            self._add("materials", self._material(material))
        self._add("scenes", {"nodes": [self._node(model)]})

    def glb(self):
        document = {"asset": {"version": "2.0"}, "scene": 0, **self.tables}
        extensions = {name for entry in self.tables.get("materials", ())
                      for name in entry.get("extensions", ())}
        if extensions:
            document["extensionsUsed"] = sorted(extensions)
        if self.buffer:
            document["buffers"] = [{"byteLength": len(self.buffer)}]
        text = json.dumps(document, separators=(",", ":")).encode()
        chunks = [(b"JSON", text + b" " * (-len(text) % 4)), (b"BIN\0", self.buffer)]
        body = b"".join(struct.pack("<I", len(data)) + tag + data for tag, data in chunks if data)
        return b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body

    def _add(self, table, entry):
        self.tables.setdefault(table, []).append(entry)
        return len(self.tables[table]) - 1

    def _view(self, data, **fields):
        view = {"buffer": 0, "byteOffset": len(self.buffer), "byteLength": len(data), **fields}
        self.buffer += data + b"\0" * (-len(data) % 4)
        return self._add("bufferViews", view)

    def _accessor(self, values, dtype="float32", bounded=False, **fields):
        values = np.ascontiguousarray(np.round(values, 5) + 0, dtype)
        is_index = values.ndim == 1
        target = INDEX_BUFFER if is_index else VERTEX_BUFFER
        if bounded:
            fields.update(min=values.min(axis=0).tolist(), max=values.max(axis=0).tolist())
        return self._add("accessors", {
            "bufferView": self._view(values.tobytes(), target=target), "count": len(values),
            "componentType": COMPONENT_TYPES[dtype],
            "type": "SCALAR" if is_index else f"VEC{values.shape[1]}", **fields})

    def _material(self, material):
        surface = {"baseColorFactor": _numbers([*linear(material.colour), material.alpha]),
                   "metallicFactor": material.metallic, "roughnessFactor": material.roughness}
        if material.texture:
            kind = "image/png" if material.texture.startswith(b"\x89PNG") else "image/jpeg"
            image = {"bufferView": self._view(material.texture), "mimeType": kind}
            texture = self._add("textures", {"source": self._add("images", image)})
            surface["baseColorTexture"] = {"index": texture}
        entry = {"name": material.name, "pbrMetallicRoughness": surface,
                 "emissiveFactor": _numbers(linear(material.emissive)),
                 "alphaMode": material.alpha_mode, "doubleSided": material.double_sided}
        if material.unlit:
            entry["extensions"] = {"KHR_materials_unlit": {}}
        elif material.clearcoat:
            entry["extensions"] = {"KHR_materials_clearcoat": {
                "clearcoatFactor": material.clearcoat, "clearcoatRoughnessFactor": 0.06}}
        return entry

    def _primitive(self, patch, morphs):
        colours = np.column_stack([np.clip(patch.colours, 0, 1), np.ones(len(patch.colours))])
        index_type = "uint16" if len(patch.positions) < 0xFFFF else "uint32"
        entry = {
            "material": self.materials.index(patch.material),
            "indices": self._accessor(patch.triangles[:, ::-1].ravel(), index_type),
            "attributes": {
                "POSITION": self._accessor(patch.positions * MIRROR, bounded=True),
                "NORMAL": self._accessor(patch.normals * MIRROR),
                "TEXCOORD_0": self._accessor(patch.uvs),
                "COLOR_0": self._accessor(np.round(colours * 0xFFFF), "uint16", normalized=True)}}
        if morphs:
            entry["targets"] = [self._target(patch, morph) for morph in morphs]
        return entry

    def _target(self, patch, morph):
        moved, turned = morph.positions - patch.positions, morph.normals - patch.normals
        return {"POSITION": self._accessor(moved * MIRROR, bounded=True),
                "NORMAL": self._accessor(turned * MIRROR)}

    def _mesh(self, node):
        entry = {"name": node.name, "primitives": [
            self._primitive(patch, [morph.patches[i] for morph in node.morphs.values()])
            for i, patch in enumerate(node.shape.patches)]}
        if node.morphs:
            entry.update(weights=[0.0] * len(node.morphs), extras={"targetNames": [*node.morphs]})
        return self._add("meshes", entry)

    def _node(self, node):
        w, x, y, z = Matrix(node.rotation.tolist()).to_quaternion()
        entry = {"name": node.name, "translation": _numbers(node.position * MIRROR),
                 "rotation": _numbers([x, -y, -z, w]), "scale": _numbers(node.scale)}
        index = self._add("nodes", entry)
        if node.shape.patches:
            entry["mesh"] = self._mesh(node)
        if node.children:
            entry["children"] = [self._node(child) for child in node.children]
        return index


def _numbers(values):
    return [round(float(value), 7) + 0.0 for value in values]
