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
local placed = TestDrawMesh.DrawCircle(1.5, Engine.Color(0, 0, 1, 1))
assert(placed.name == "" and placed:GetComponent(Engine.MeshFilter).sharedMesh.vertexCount == 61)
local placedMat = placed:GetComponent(Engine.MeshRenderer).sharedMaterial
assert(placedMat.shader and placedMat.color.b == 1)
Engine.Node.Destroy(placed)

-- The skill range outline.
local range = TestDrawLine()
local line = Engine.Node.Find("SkillRange"):GetComponent(Engine.LineRenderer)
assert(line == range.line and line.loop and math.abs(line.startWidth - 0.02) < 1e-6 and line.startColor.g == 1)
assert(line.sharedMaterial.color.g == 1 and line.sharedMaterial.color.r == 0)
local function at(i, x, z, what)
    local p = line:GetPosition(i)
    assert(math.abs(p.x - x) < 1e-4 and math.abs(p.z - z) < 1e-4, what .. ": " .. tostring(p))
end
range:DrawSector(V(1, 0, 1), 2, 90, 0)
assert(line.positionCount == 91)
at(0, 1, 1, "the centre first")
at(1, 1 + 2 * math.cos(math.rad(-44)), 1 + 2 * math.sin(math.rad(-44)), "from -44 degrees")
at(90, 1 + 2 * math.cos(math.rad(45)), 1 + 2 * math.sin(math.rad(45)), "to 45")
range:DrawSector(V(0, 0, 0), 2, 0, 30)
assert(line.positionCount == 1)
range:DrawCircle(V(0, 0, 0), 1)
assert(line.positionCount == 360)
at(359, 1, 0, "the last point at 360 degrees")
at(89, 0, 1, "90 degrees is +z")
range:DrawRectangle(V(0, 0, 0), V(1, 0, 0), V(1, 0, 1), V(0, 0, 1), V(5, 0, 5), V(0, 0, 0), 90)
assert(line.positionCount == 4)
at(1, 5, 4, "+x turned a quarter about up")
at(3, 6, 5, "+z turned a quarter about up")

-- Drawn, the closed outline shows its last edge as well: a square round the view's centre.
local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
cam.clearFlags = Engine.CameraClearFlags.SolidColor
cam.backgroundColor = Engine.Color(0, 0, 0, 1)
cam.transform.position = V(0, 5, 0)
cam.transform.eulerAngles = V(90, 0, 0)
line.startWidth, line.endWidth = 0.1, 0.1
range:DrawRectangle(V(-1, 0, -1), V(1, 0, -1), V(1, 0, 1), V(-1, 0, 1), V(0, 0, 0), V(0, 0, 0), 0)
frames(1)
local function green(x, y) return Engine.Graphics.ReadPixel(nil, x, y).g > 0.5 end
local left, right = false, false
for x = 0, 159 do left = left or green(x, 90) end
for x = 161, 319 do right = right or green(x, 90) end
assert(left and right, "both upright edges drawn, the closing one too")
assert(not green(160, 90), "hollow")
range:Destroy()
frames(1)
assert(Engine.Node.Find("SkillRange") == nil and range.line == nil)
range:DrawCircle(V(0, 0, 0), 1)
Engine.Node.Destroy(cam.node)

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
