#!/usr/bin/env python3
"""Writes the demo's creature: a jointed glTF model of boxes (body, head, two legs, two arms and
a tail of three segments) with the clips stand, run and attack, baked for GPU skinning.

    make_creature.py OUT.gltf

The same input gives the same bytes. Every part follows one bone, except where tail segments
meet: those vertices are shared half and half by the two bones, so the tail bends smoothly."""
import base64
import json
import math
import struct
import sys

# (name, parent, joint position relative to the parent)
BONES = [
    ("root", None, (0, 0, 0)),
    ("body", "root", (0, 0.9, 0)),
    ("head", "body", (0, 0.45, 0.25)),
    ("legL", "body", (-0.22, -0.25, 0)),
    ("legR", "body", (0.22, -0.25, 0)),
    ("armL", "body", (-0.42, 0.2, 0)),
    ("armR", "body", (0.42, 0.2, 0)),
    ("tail1", "body", (0, -0.05, -0.35)),
    ("tail2", "tail1", (0, 0, -0.3)),
    ("tail3", "tail2", (0, 0, -0.3)),
]
INDEX = {name: i for i, (name, _, _) in enumerate(BONES)}


def world(name):
    _, parent, at = BONES[INDEX[name]]
    if parent is None:
        return at
    p = world(parent)
    return (p[0] + at[0], p[1] + at[1], p[2] + at[2])


# (bone, centre relative to the bone's joint, half sizes, colour)
PARTS = [
    ("body", (0, 0.05, 0), (0.35, 0.3, 0.4), (0.85, 0.55, 0.2, 1)),
    ("head", (0, 0.15, 0.1), (0.22, 0.2, 0.22), (0.95, 0.75, 0.35, 1)),
    ("legL", (0, -0.3, 0), (0.1, 0.3, 0.1), (0.45, 0.3, 0.15, 1)),
    ("legR", (0, -0.3, 0), (0.1, 0.3, 0.1), (0.45, 0.3, 0.15, 1)),
    ("armL", (-0.08, -0.22, 0), (0.07, 0.25, 0.07), (0.7, 0.45, 0.2, 1)),
    ("armR", (0.08, -0.22, 0), (0.07, 0.25, 0.07), (0.7, 0.45, 0.2, 1)),
]
TAIL = ["tail1", "tail2", "tail3"]

positions, normals, colors, joints, weights, indices = [], [], [], [], [], []


def add_box(centre, half, colour, influence):
    """influence(vertex) -> ((bone, weight), (bone, weight))"""
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]
    for n, u, v in faces:
        base = len(positions)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = tuple(centre[k] + half[k] * (n[k] + su * u[k] + sv * v[k]) for k in range(3))
            positions.append(p)
            normals.append(n)
            colors.append(colour)
            (b0, w0), (b1, w1) = influence(p)
            joints.append((b0, b1, 0, 0))
            weights.append((w0, w1, 0, 0))
        indices.extend([base, base + 1, base + 2, base, base + 2, base + 3])


for bone, centre, half, colour in PARTS:
    w = world(bone)
    add_box(tuple(w[k] + centre[k] for k in range(3)), half, colour,
            lambda p, b=INDEX[bone]: ((b, 1.0), (0, 0.0)))

# The tail: one box a segment; the end nearer the body is shared with the segment before.
for s, bone in enumerate(TAIL):
    start = world(bone)
    centre = (start[0], start[1], start[2] - 0.15)
    here = INDEX[bone]
    before = INDEX[TAIL[s - 1]] if s > 0 else INDEX["body"]

    def influence(p, start=start, here=here, before=before):
        if p[2] > start[2] - 0.01:
            return ((here, 0.5), (before, 0.5))
        return ((here, 1.0), (0, 0.0))

    add_box(centre, (0.06 - 0.012 * s, 0.06 - 0.012 * s, 0.15), (0.6, 0.35, 0.15, 1), influence)


def quat(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)


def swing(bone, axis, amplitude, length, phase=0.0, keys=9, offset=0.0):
    times = [length * k / (keys - 1) for k in range(keys)]
    values = [quat(axis, offset + amplitude * math.sin(2 * math.pi * (t / length) + phase))
              for t in times]
    return bone, "rotation", times, values


def bob(bone, height, length, keys=9):
    base = BONES[INDEX[bone]][2]
    times = [length * k / (keys - 1) for k in range(keys)]
    values = [(base[0], base[1] + height * math.sin(4 * math.pi * t / length), base[2])
              for t in times]
    return bone, "translation", times, values


CLIPS = [
    ("stand", {"wrapMode": "Loop", "fps": 30}, 1.0, [
        bob("body", 0.02, 1.0),
        swing("tail1", Y, 20, 1.0), swing("tail2", Y, 25, 1.0, 0.6), swing("tail3", Y, 30, 1.0, 1.2),
        swing("armL", Z, 5, 1.0), swing("armR", Z, -5, 1.0),
    ]),
    ("run", {"wrapMode": "Loop", "fps": 30}, 0.8, [
        bob("body", 0.06, 0.8),
        swing("legL", X, 40, 0.8), swing("legR", X, -40, 0.8),
        swing("armL", X, -35, 0.8), swing("armR", X, 35, 0.8),
        swing("tail1", Y, 30, 0.8), swing("tail2", Y, 35, 0.8, 0.7), swing("tail3", Y, 40, 0.8, 1.4),
        swing("head", X, 6, 0.8, 0, 9, 5),
    ]),
    ("attack", {"wrapMode": "Once", "fps": 30, "events": [[9, 1]]}, 0.6, [
        ("armR", "rotation", [0, 0.2, 0.3, 0.6],
         [quat(X, 0), quat(X, 120), quat(X, -60), quat(X, 0)]),
        ("armL", "rotation", [0, 0.3, 0.6], [quat(X, 0), quat(X, -30), quat(X, 0)]),
        ("body", "rotation", [0, 0.3, 0.6], [quat(Y, 0), quat(Y, -25), quat(Y, 0)]),
        swing("tail1", Y, 45, 0.6), swing("tail2", Y, 45, 0.6, 0.8),
    ]),
]

buffer = bytearray()
views, accessors = [], []


def add(data, fmt, count, kind, component, target=None, minmax=None):
    while len(buffer) % 4:
        buffer.append(0)
    offset = len(buffer)
    for item in data:
        buffer.extend(struct.pack("<" + fmt, *(item if isinstance(item, tuple) else (item,))))
    view = {"buffer": 0, "byteOffset": offset, "byteLength": len(buffer) - offset}
    if target:
        view["target"] = target
    views.append(view)
    acc = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": kind}
    if minmax:
        acc["min"], acc["max"] = minmax
    accessors.append(acc)
    return len(accessors) - 1


lo = [min(p[k] for p in positions) for k in range(3)]
hi = [max(p[k] for p in positions) for k in range(3)]
a_pos = add(positions, "fff", len(positions), "VEC3", 5126, 34962, (lo, hi))
a_nrm = add(normals, "fff", len(normals), "VEC3", 5126, 34962)
a_col = add(colors, "ffff", len(colors), "VEC4", 5126, 34962)
a_jnt = add(joints, "HHHH", len(joints), "VEC4", 5123, 34962)
a_wgt = add(weights, "ffff", len(weights), "VEC4", 5126, 34962)
a_idx = add(indices, "H", len(indices), "SCALAR", 5123, 34963)
inverse_binds = []
for name, _, _ in BONES:
    w = world(name)
    inverse_binds.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -w[0], -w[1], -w[2], 1))
a_ibm = add(inverse_binds, "f" * 16, len(BONES), "MAT4", 5126)

nodes = [{"name": "Creature", "mesh": 0, "skin": 0}]
bone_node = {}
for name, parent, at in BONES:
    bone_node[name] = len(nodes)
    nodes.append({"name": name, "translation": list(at)})
for name, parent, _ in BONES:
    if parent:
        nodes[bone_node[parent]].setdefault("children", []).append(bone_node[name])

animations = []
for clip, extras, length, channels in CLIPS:
    samplers, chans = [], []
    for bone, path, times, values in channels:
        t = add(times, "f", len(times), "SCALAR", 5126, None, ([min(times)], [max(times)]))
        fmt = "ffff" if path == "rotation" else "fff"
        v = add(values, fmt, len(values), "VEC4" if path == "rotation" else "VEC3", 5126)
        samplers.append({"input": t, "output": v, "interpolation": "LINEAR"})
        chans.append({"sampler": len(samplers) - 1,
                      "target": {"node": bone_node[bone], "path": path}})
    animations.append({"name": clip, "samplers": samplers, "channels": chans, "extras": extras})

gltf = {
    "asset": {"version": "2.0", "generator": "make_creature.py"},
    "scene": 0,
    "scenes": [{"nodes": [0, bone_node["root"]], "extras": {"gpuSkinning": {"boneQuality": 2}}}],
    "nodes": nodes,
    "meshes": [{"name": "CreatureMesh", "primitives": [{
        "attributes": {"POSITION": a_pos, "NORMAL": a_nrm, "COLOR_0": a_col,
                       "JOINTS_0": a_jnt, "WEIGHTS_0": a_wgt},
        "indices": a_idx, "material": 0}]}],
    "materials": [{"name": "CreatureSkin", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}],
    "skins": [{"joints": [bone_node[n] for n, _, _ in BONES], "inverseBindMatrices": a_ibm,
               "skeleton": bone_node["root"]}],
    "animations": animations,
    "accessors": accessors,
    "bufferViews": views,
    "buffers": [{"byteLength": len(buffer),
                 "uri": "data:application/octet-stream;base64," +
                        base64.b64encode(bytes(buffer)).decode()}],
}

with open(sys.argv[1], "w") as f:
    json.dump(gltf, f, indent=1, sort_keys=True)
    f.write("\n")
