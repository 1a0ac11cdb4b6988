#!/usr/bin/env python3
"""Writes the demo's map: the model the map scenes load from the bundle maps/demo, and the
walkable surface that qvpack turns into the navigation file navm/demo.navm.

    make_map.py GAME_FOLDER

writes GAME_FOLDER/Bundles/maps/demo/Map.gltf and GAME_FOLDER/Navmesh/demo.gltf. The same input
gives the same bytes.

The map, in the client's axes (x right, y up, z forward; glTF's z is mirrored when packing):
a ground of 40 by 40, a pond that mirrors the tower behind it, and at the near end the walking
ground, 8 by 8, into which a wall reaches from its near edge, so that a walk across goes round
the wall's far end. The look the script gives (water, grass, shadows) is not here:
the pond's material only names the colour the water takes."""
import base64
import json
import os
import struct
import sys

GROUND = (0.0, -6.0, 40.0)  # centre x, centre z, side
POND = (2.2, 0.02, 0.5, 3.5)  # centre x, height, centre z, side
TOWER = (2.2, 3.2)  # foot x, z
WALL = ((0.0, 0.5, -13.0), (2.0, 1.0, 6.0))  # centre, size
WALKING = (-4.0, -16.0, 4.0, -8.0)  # x0, z0, x1, z1: the wall reaches in from its near edge

COLOURS = {
    "Ground": (0.42, 0.55, 0.34, 1),
    "Pond": (0.2, 0.4, 0.55, 1),
    "Stone": (0.85, 0.78, 0.62, 1),
    "Wall": (0.6, 0.6, 0.65, 1),
}


class Model:
    """One glTF file: meshes of one primitive each, nodes under the default scene."""

    def __init__(self):
        self.buffer = bytearray()
        self.views, self.accessors, self.meshes, self.nodes = [], [], [], []
        self.materials = {}

    def add(self, fmt, items, kind, component, minmax=False):
        while len(self.buffer) % 4:
            self.buffer.append(0)
        offset = len(self.buffer)
        for item in items:
            self.buffer.extend(struct.pack("<" + fmt, *item))
        self.views.append({"buffer": 0, "byteOffset": offset,
                           "byteLength": len(self.buffer) - offset})
        acc = {"bufferView": len(self.views) - 1, "componentType": component,
               "count": len(items), "type": kind}
        if minmax:
            acc["min"] = [min(p[k] for p in items) for k in range(3)]
            acc["max"] = [max(p[k] for p in items) for k in range(3)]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def material(self, name, extras=None):
        if name not in self.materials:
            m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(COLOURS[name])}}
            if extras:
                m["extras"] = extras
            self.materials[name] = (len(self.materials), m)
        return self.materials[name][0]

    def mesh(self, name, faces, material):
        """faces: (normal, three or four corners) in the client's axes, in either winding."""
        positions, normals, uvs, indices = [], [], [], []
        for normal, corners in faces:
            base = len(positions)
            for (x, y, z), uv in zip(corners, ((0, 0), (0, 1), (1, 1), (1, 0))):
                positions.append((x, y, -z))
                normals.append((normal[0], normal[1], -normal[2]))
                uvs.append((uv[0], 1 - uv[1]))
            # Counter-clockwise seen from the face's side, as glTF wants it.
            a, b, c = (positions[base + k] for k in (0, 1, len(corners) - 1))
            n = normals[base]
            u = [b[k] - a[k] for k in range(3)]
            v = [c[k] - a[k] for k in range(3)]
            cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                     u[0] * v[1] - u[1] * v[0])
            order = (0, 1, 2, 0, 2, 3)[:3 * (len(corners) - 2)]
            if sum(cross[k] * n[k] for k in range(3)) < 0:
                order = tuple(reversed(order))
            indices.extend(base + k for k in order)
        attributes = {"POSITION": self.add("fff", positions, "VEC3", 5126, True),
                      "NORMAL": self.add("fff", normals, "VEC3", 5126),
                      "TEXCOORD_0": self.add("ff", uvs, "VEC2", 5126)}
        idx = self.add("H", [(i,) for i in indices], "SCALAR", 5123)
        self.meshes.append({"name": name, "primitives": [
            {"attributes": attributes, "indices": idx, "material": material}]})
        return len(self.meshes) - 1

    def node(self, name, mesh, at=(0, 0, 0), scale=(1, 1, 1)):
        n = {"name": name, "mesh": mesh}
        if at != (0, 0, 0):
            n["translation"] = [at[0], at[1], -at[2]]
        if scale != (1, 1, 1):
            n["scale"] = list(scale)
        self.nodes.append(n)

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        gltf = {
            "asset": {"version": "2.0", "generator": "demo"},
            "scene": 0,
            "scenes": [{"nodes": list(range(len(self.nodes)))}],
            "nodes": self.nodes,
            "meshes": self.meshes,
            "materials": [m for _, m in sorted(self.materials.values(), key=lambda e: e[0])],
            "accessors": self.accessors,
            "bufferViews": self.views,
            "buffers": [{"byteLength": len(self.buffer),
                         "uri": "data:application/octet-stream;base64," +
                                base64.b64encode(bytes(self.buffer)).decode()}],
        }
        with open(path, "w") as f:
            json.dump(gltf, f, indent=1, sort_keys=True)
            f.write("\n")


UP = (0, 1, 0)


def flat(x0, z0, x1, z1, y=0.0):
    return UP, ((x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0))


def box(centre, size):
    """The four sides and the top of a box standing on its base."""
    (cx, cy, cz), (sx, sy, sz) = centre, size
    x0, x1, y0, y1, z0, z1 = cx - sx / 2, cx + sx / 2, cy - sy / 2, cy + sy / 2, cz - sz / 2, \
        cz + sz / 2
    return [
        ((0, 0, -1), ((x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0))),
        ((1, 0, 0), ((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1))),
        ((0, 0, 1), ((x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1))),
        ((-1, 0, 0), ((x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0))),
        flat(x0, z0, x1, z1, y1),
    ]


def tower():
    """A square shaft of 0.7 with a pointed roof, its foot at the origin."""
    faces = box((0, 0.6, 0), (0.7, 1.2, 0.7))[:4]
    h, top, slope = 0.35, (0, 1.9, 0), 0.35 / 0.7  # the roof rises 0.7 over 0.35
    corners = [(-h, -h), (h, -h), (h, h), (-h, h)]
    for k, (dx, dz) in enumerate(((0, -1), (1, 0), (0, 1), (-1, 0))):
        a, b = corners[k], corners[(k + 1) % 4]
        length = (1 + slope * slope) ** 0.5
        faces.append(((dx / length, slope / length, dz / length),
                      ((a[0], 1.2, a[1]), top, (b[0], 1.2, b[1]))))
    return faces


def walkable():
    """The walking ground without the wall's footprint, as rectangles between their edges."""
    x0, z0, x1, z1 = WALKING
    (wx, _, wz), (sx, _, sz) = WALL
    hole = (wx - sx / 2, wz - sz / 2, wx + sx / 2, wz + sz / 2)
    xs = sorted({x0, x1, hole[0], hole[2]})
    zs = sorted({z0, z1, hole[1], hole[3]})
    cells = []
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            cx, cz = (xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2
            if not (hole[0] < cx < hole[2] and hole[1] < cz < hole[3]):
                cells.append(flat(xs[i], zs[j], xs[i + 1], zs[j + 1]))
    return cells


def main(game):
    unit = [flat(-0.5, -0.5, 0.5, 0.5)]
    m = Model()
    gx, gz, side = GROUND
    m.node("Ground", m.mesh("GroundMesh", unit, m.material("Ground")), (gx, 0, gz), (side, 1, side))
    px, py, pz, pside = POND
    m.node("Pond", m.mesh("PondMesh", unit, m.material("Pond")), (px, py, pz), (pside, 1, pside))
    m.node("Tower", m.mesh("TowerMesh", tower(), m.material("Stone")), (TOWER[0], 0, TOWER[1]))
    m.node("Wall", m.mesh("WallMesh", box((0, 0, 0), WALL[1]), m.material("Wall")), WALL[0])
    m.write(game + "/Bundles/maps/demo/Map.gltf")

    nav = Model()
    nav.node("Walkable", nav.mesh("WalkableMesh", walkable(), nav.material("Ground")))
    nav.write(game + "/Navmesh/demo.gltf")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
