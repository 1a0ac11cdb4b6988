-- Navigation files are written here byte by byte: a mesh of unit ground cells, each cell one
-- square polygon with its area kind and flags, and the same squares as geometry triangles.
local function navm(cells)
    local index, verts, polys, tris = {}, {}, {}, {}
    local function vertex(x, z)
        local key = x .. "," .. z
        if not index[key] then
            verts[#verts + 1] = string.pack("<fff", x, 0, z)
            index[key] = #verts - 1
        end
        return index[key]
    end
    for _, c in ipairs(cells) do
        local a, b = vertex(c[1], c[2]), vertex(c[1] + 1, c[2])
        local d, e = vertex(c[1] + 1, c[2] + 1), vertex(c[1], c[2] + 1)
        polys[#polys + 1] = string.pack("<BBHHHHH", 4, c.area or 1, c.flags or 1, a, b, d, e)
        tris[#tris + 1] = string.pack("<IIIIII", a, b, d, a, d, e)
    end
    return "QVNM" .. string.pack("<I4I4", 1, #verts) .. table.concat(verts)
        .. string.pack("<I4", #polys) .. table.concat(polys)
        .. string.pack("<I4", #verts) .. table.concat(verts)
        .. string.pack("<I4", #tris * 2) .. table.concat(tris)
end

local function row(cells, x0, x1, z, extra)
    for x = x0, x1 do
        local c = { x, z }
        for k, v in pairs(extra or {}) do c[k] = v end
        cells[#cells + 1] = c
    end
end

local V = Engine.Vector3
local node = Engine.Node("maps")
local mm = node:AddComponent(MapManager)
assert(MapManager.instance == mm)

-- Nothing loaded: every query answers without a mesh.
local empty = mm:FindStraightPath(V(0, 0, 0), V(1, 0, 1), 0xFFFF)
assert(empty.length == 0 and #empty.corners == 0)
local zero = mm:RayCast(V(0, 0, 0), V(1, 0, 0), 0xFFFF)
assert(#zero == 3 and zero[1] == 0 and zero[2] == 0 and zero[3] == 0)
local hit, p = mm:RayCastMesh(V(0, 5, 0), V(0, -5, 0))
assert(hit == false and p.x == 0 and p.y == 0 and p.z == 0)
assert(mm:GetClosestPointEx(V(0, 0, 0), 0xFFFF, 1, 1, 1) == nil)
assert(mm:GetClosestPoint(V(0, 0, 0), 0xFFFF) == false and mm:GetPolyArea(V(0, 0, 0), 0xFFFF) == 0)

local function load(id, bytes)
    local got
    mm:LoadNavData(id, bytes, function(ok, msg) got = { ok, msg } end)
    assert(got, "the answer comes at once")
    return got[1], got[2]
end

-- An L-shaped corridor: along x, then along z. The straight path turns once.
local L = {}
row(L, 0, 9, 0)
for z = 1, 9 do L[#L + 1] = { 9, z } end
local ok, msg = load("L", navm(L))
assert(ok and msg == "", msg)
ok, msg = load("L", navm(L))
assert(ok and msg == "已经是当前的nav")
local path = mm:FindStraightPath(V(0.5, 0, 0.5), V(9.5, 0, 9.5), 0xFFFF)
assert(path.length == 3, "L corridor gives " .. path.length)
local c = path.corners
assert(math.abs(c[4] - 9) < 0.05 and math.abs(c[6] - 1) < 0.05, "the corner is the inner one")
assert(math.abs(c[7] - 9.5) < 1e-3 and math.abs(c[9] - 9.5) < 1e-3)
assert(path.areas[1] == ENavArea.Walk)
local cells = mm:FindPath(V(0.5, 0, 0.5), V(9.5, 0, 9.5), 0xFFFF)
assert(cells.length == 19, "one point a cell: " .. cells.length)
-- A kept result is a copy: a later search does not change it.
mm:FindStraightPath(V(0.5, 0, 0.5), V(5.5, 0, 0.5), 0xFFFF)
assert(path.length == 3 and math.abs(path.corners[7] - 9.5) < 1e-3)
-- The walk along the first leg stops at the wall; an open line reaches its end.
local stop = mm:RayCast(V(0.5, 0, 0.5), V(0.5, 0, 5), 0xFFFF)
assert(stop and math.abs(stop[3] - 1) < 1e-3, "stops at the corridor's edge")
assert(mm:RayCast(V(0.5, 0, 0.5), V(8.5, 0, 0.5), 0xFFFF) == nil)
local down, at = mm:RayCastMesh(V(3.25, 10, 0.5), V(3.25, -10, 0.5))
assert(down and math.abs(at.x - 3.25) < 1e-4 and math.abs(at.y) < 1e-4)
assert(select(1, mm:RayCastMesh(V(3.25, 10, 5), V(3.25, -10, 5))) == false)
local near = mm:GetClosestPointEx(V(3.5, 0, 3), 0xFFFF, 1, 1, 3)
assert(near and math.abs(near[3] - 1) < 1e-3)
assert(mm:GetClosestPointEx(V(3.5, 0, 3), 0xFFFF, 1, 1, 0.5) == nil, "outside the box")
assert(mm:GetClosestPoint(V(3.5, 0, 1.5), 0xFFFF) == true)

-- Three ways from left to right: a door row through the middle, walk rows above and below.
local ring = {}
row(ring, 0, 8, 0)
row(ring, 0, 8, 4)
for z = 1, 3 do
    ring[#ring + 1] = { 0, z }
    ring[#ring + 1] = { 8, z }
end
row(ring, 1, 7, 2, { area = ENavArea.Door1, flags = 2 })
assert(load("ring", navm(ring)))
local from, to = V(0.5, 0, 2.5), V(8.5, 0, 2.5)
assert(mm:FindStraightPath(from, to, 0xFFFF).length == 2, "through the door")
assert(mm:GetPolyArea(V(4.5, 0, 2.5), 0xFFFF) == ENavArea.Door1)
assert(mm:FindStraightPath(from, to, 1).length == 4, "a closed door sends it round")
mm:SetCost(ENavArea.Door1, 50)
local round = mm:FindStraightPath(from, to, 0xFFFF)
assert(round.length == 4, "a dear door sends it round")
for i = 1, round.length do assert(round.areas[i] == ENavArea.Walk) end
mm:SetCost(ENavArea.Door1, 1)
assert(mm:FindStraightPath(from, to, 0xFFFF).length == 2)
-- A negative or non-finite cost is refused: the search must still end and stay the same.
mm:SetCost(ENavArea.Door1, -5)
mm:SetCost(ENavArea.Door1, 0 / 0)
assert(mm:FindStraightPath(from, to, 0xFFFF).length == 2)

-- A serpentine of 130 rows has more than 255 corners: the path is cut at 255.
local snake = {}
for r = 0, 129 do
    row(snake, 0, 2, r * 2)
    if r < 129 then snake[#snake + 1] = { (r % 2 == 0) and 2 or 0, r * 2 + 1 } end
end
assert(load("snake", navm(snake)))
local far = V(2.5, 0, 129 * 2 + 0.5)
local long = mm:FindStraightPath(V(0.5, 0, 0.5), far, 0xFFFF)
assert(long.length == 255 and #long.corners == 765 and #long.areas == 255)
assert(mm:FindPath(V(0.5, 0, 0.5), far, 0xFFFF).length == 255)
local h = mm:GetNavMeshGame()
local pts, areas = {}, {}
for i = 1, 765 do pts[i] = -1 end
for i = 1, 255 do areas[i] = 0 end
local found, count, outPts = RecastGameDll.FindStraightPath(h, { 0.5, 0, 0.5 },
    { far.x, 0, far.z }, 0xFFFF, pts, areas)
assert(found and count == 255 and #outPts == 765 and outPts[765] ~= -1)

-- A damaged file is refused and the mesh held before stays.
ok, msg = load("bad", "QVNM")
assert(not ok and msg == "nav文件读取失败" and mm:GetNavMeshGame() == h)
assert(mm:FindStraightPath(V(0.5, 0, 0.5), V(2.5, 0, 0.5), 0xFFFF).length == 2)

-- Clearing frees the mesh; the same id then loads again; the restart's unload calls back.
mm:Clear()
assert(mm:GetNavMeshGame() == 0 and select(2, RecastGameDll.GetGenGeomInfo(h)) == 0)
ok, msg = load("snake", navm(snake))
assert(ok and msg == "")
local called = false
mm:UnloadCurrentScene(function() called = true end)
assert(called and mm:GetNavMeshGame() == 0)
mm:UnloadCurrentScene(nil)
