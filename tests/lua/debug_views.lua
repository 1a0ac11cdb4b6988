-- Debug views: the disc mesh, the vertex-coloured navigation view and the see-through
-- navigation geometry.
local V = Engine.Vector3
local disc = TestDrawMesh.CreateCircle(2, 60)
local tris = disc.triangles
assert(disc.vertexCount == 61 and #tris == 180)
assert(tris[178] == 0 and tris[179] == 60 and tris[180] == 1, "the last triangle closes the fan")
local v = disc.vertices
assert(V.Distance(v[1], V(0, 0, 0)) < 1e-6 and V.Distance(v[2], V(2, 0, 0)) < 1e-5)
assert(v[3].z < 0, "turning from +x away from +z")
assert(math.abs(disc.uv[2].x - 1) < 1e-6 and math.abs(disc.uv[2].y - 0.5) < 1e-6)
assert(not pcall(TestDrawMesh.CreateCircle, 1, 2))

local maps = Engine.Node("maps"):AddComponent(MapManager)
local view = Engine.Node("view")
local drawer = view:AddComponent(TestDrawRecastNavMesh)
assert(view:GetComponent(Engine.MeshRenderer) == nil, "nothing without navigation")

-- A strip of four squares.
local verts = {}
for x = 0, 4 do
    verts[#verts + 1] = string.pack("<fff", x, 0, 0)
    verts[#verts + 1] = string.pack("<fff", x, 0, 1)
end
local polys, tri = {}, {}
for x = 0, 3 do
    local a, b, c, d = x * 2, x * 2 + 2, x * 2 + 3, x * 2 + 1
    polys[#polys + 1] = string.pack("<BBHHHHH", 4, 1, 1, a, b, c, d)
    tri[#tri + 1] = string.pack("<IIIIII", a, b, c, a, c, d)
end
local bytes = "QVNM" .. string.pack("<I4I4", 1, 10) .. table.concat(verts) .. string.pack("<I4", 4)
    .. table.concat(polys) .. string.pack("<I4", 10) .. table.concat(verts)
    .. string.pack("<I4", 8) .. table.concat(tri)
maps:LoadNavData("strip", bytes, nil)

drawer:UpdateGenGeomInfo()
local mesh = view:GetComponent(Engine.MeshFilter).sharedMesh
assert(mesh.vertexCount == 10 and #mesh.triangles == 24)
local c = mesh.colors[1]
assert(math.abs(c.r - 120 / 255) < 1e-6 and math.abs(c.g - 120 / 255) < 1e-6
    and math.abs(c.b - 160 / 255) < 1e-6 and c.a == 1)
local renderer = view:GetComponent(Engine.MeshRenderer)
assert(renderer.enabled)
local oldMaterial = renderer.sharedMaterial
drawer:UpdateGenGeomInfo()
frames(1)
assert(not pcall(function() return mesh.name end), "the old mesh is destroyed")
assert(not pcall(function() return oldMaterial.name end), "and its material")
assert(view:GetComponent(Engine.MeshFilter).sharedMesh ~= nil)
drawer:Clear()
assert(not renderer.enabled)

-- The see-through geometry: made on the first toggle, its renderer added and taken away.
maps:ToggleMapColliderVisible()
local collider = Engine.Node.Find("MapCollider")
assert(collider and collider:GetComponent(Engine.MeshFilter).sharedMesh.vertexCount == 10)
local shown = collider:GetComponent(Engine.MeshRenderer)
assert(shown and shown.sharedMaterial.renderQueue == 3000)
assert(shown.sharedMaterial.shader.name == "Hidden/QV/DrawCollider")
maps:ToggleMapColliderVisible()
frames(1)
assert(collider:GetComponent(Engine.MeshRenderer) == nil)
-- Asking for navigation again removes the view.
maps:LoadNavData("strip", bytes, nil)
frames(1)
assert(Engine.Node.Find("MapCollider") == nil)
