-- Damaged navigation files, stale and made-up handles and short arrays: false, 0 or a Lua
-- error, never a crash. The mutations come from a fixed seed, so a failure repeats.
local function grid(n)
    local verts, polys, tris = {}, {}, {}
    local function v(x, z) return x * (n + 1) + z end
    for x = 0, n do
        for z = 0, n do verts[#verts + 1] = string.pack("<fff", x, 0, z) end
    end
    for x = 0, n - 1 do
        for z = 0, n - 1 do
            local a, b, c, d = v(x, z), v(x + 1, z), v(x + 1, z + 1), v(x, z + 1)
            polys[#polys + 1] = string.pack("<BBHHHHH", 4, (x + z) % 5, 1 + x % 3, a, b, c, d)
            tris[#tris + 1] = string.pack("<IIIIII", a, b, c, a, c, d)
        end
    end
    return "QVNM" .. string.pack("<I4I4", 1, #verts) .. table.concat(verts)
        .. string.pack("<I4", #polys) .. table.concat(polys)
        .. string.pack("<I4", #verts) .. table.concat(verts)
        .. string.pack("<I4", #tris * 2) .. table.concat(tris)
end

local good = grid(4)
local h = RecastGameDll.CreateNavMeshGame(good, #good)
assert(h ~= 0)

local pts, areas, p3 = {}, {}, { 0, 0, 0 }
for i = 1, 765 do pts[i] = 0 end
for i = 1, 255 do areas[i] = 0 end

-- Every query on a handle, with full-sized arrays.
local function exercise(handle)
    RecastGameDll.SetAreaCost(handle, 3, 2)
    RecastGameDll.FindPath(handle, { 0.5, 0, 0.5 }, { 3.5, 0, 3.5 }, 0xFFFF, pts, areas)
    RecastGameDll.FindStraightPath(handle, { 0.5, 0, 0.5 }, { 3.5, 0, 3.5 }, 0xFFFF, pts, areas)
    RecastGameDll.GetPolyArea(handle, 0xFFFF, { 1, 0, 1 }, { 0, 0, 0 })
    RecastGameDll.Raycast(handle, { 0.5, 0, 0.5 }, { 9, 0, 9 }, 0xFFFF, { 0, 0, 0 })
    RecastGameDll.RaycastMesh(handle, { 1, 5, 1 }, { 1, -5, 1 }, { 0, 0, 0 })
    RecastGameDll.GetClosestPointEx(handle, 0xFFFF, { 1, 0, 1 }, { 0, 0, 0 }, { 1, 1, 1 })
    RecastGameDll.GetClosestPoint(handle, 0xFFFF, { 1, 0, 1 }, { 0, 0, 0 })
    local nv, nt = RecastGameDll.GetGenGeomInfo(handle)
    local v, t = {}, {}
    for i = 1, nv * 3 do v[i] = 0 end
    for i = 1, nt * 3 do t[i] = 0 end
    RecastGameDll.GetGenGeom(handle, v, t)
end
exercise(h)

-- Handles that name nothing: freed, made up, zero.
local freed = RecastGameDll.CreateNavMeshGame(good, #good)
RecastGameDll.FreeNavMeshGame(freed)
RecastGameDll.FreeNavMeshGame(freed)
for _, bad in ipairs({ freed, 0, -1, 987654321, math.maxinteger }) do
    local ok, count = RecastGameDll.FindStraightPath(bad, p3, p3, 0xFFFF, pts, areas)
    assert(ok == false and count == 0)
    assert(RecastGameDll.Raycast(bad, p3, { 1, 0, 0 }, 0xFFFF, { 0, 0, 0 }) == false)
    assert(RecastGameDll.GetClosestPoint(bad, 0xFFFF, p3, { 0, 0, 0 }) == false)
    local ok2, _, area = RecastGameDll.GetPolyArea(bad, 0xFFFF, p3, { 0, 0, 0 })
    assert(ok2 == false and area == 0)
    local nv, nt = RecastGameDll.GetGenGeomInfo(bad)
    assert(nv == 0 and nt == 0)
    exercise(bad)
end

-- Short and missing arrays raise before anything is written.
local short = {}
for i = 1, 764 do short[i] = 0 end
local calls = {
    function() RecastGameDll.FindPath(h, p3, p3, 1, short, areas) end,
    function() RecastGameDll.FindStraightPath(h, p3, p3, 1, pts, { 0 }) end,
    function() RecastGameDll.FindStraightPath(h, { 1, 2 }, p3, 1, pts, areas) end,
    function() RecastGameDll.FindPath(h, p3, nil, 1, pts, areas) end,
    function() RecastGameDll.GetPolyArea(h, 1, p3, {}) end,
    function() RecastGameDll.Raycast(h, p3, p3, 1, { 0 }) end,
    function() RecastGameDll.RaycastMesh(h, p3, p3, nil) end,
    function() RecastGameDll.GetClosestPointEx(h, 1, p3, { 0, 0, 0 }, { 1 }) end,
    function() RecastGameDll.GetClosestPoint(h, 1, { 0 }, { 0, 0, 0 }) end,
    function() RecastGameDll.GetGenGeom(h, { 1, 2, 3 }, {}) end,
}
for i, call in ipairs(calls) do
    local ok, err = pcall(call)
    assert(not ok and tostring(err):find("RecastGameDll"), "short array case " .. i)
end

-- Files broken on purpose, each refused.
local function u32(n) return string.pack("<I4", n) end
local header = "QVNM" .. u32(1)
local function verts(...) return string.pack("<" .. string.rep("f", select("#", ...)), ...) end
local tri = verts(0, 0, 0, 1, 0, 0, 0, 0, 1)
local poly = string.pack("<BBHHHH", 3, 1, 1, 0, 1, 2)
local function one(p, vertexBlock)
    return header .. u32(3) .. (vertexBlock or tri) .. u32(1) .. p .. u32(0) .. u32(0)
end
local broken = {
    "",
    "QVNM",
    "XXXX" .. u32(1),
    "QVNM" .. u32(2),
    header .. u32(0xFFFFFFFF),
    header .. u32(3) .. tri .. u32(0x7FFFFFFF),
    one(string.pack("<BBHHHH", 3, 1, 1, 0, 1, 7)), -- a corner out of range
    one(string.pack("<BBHHHH", 3, 128, 1, 0, 1, 2)), -- an area kind above 127
    one(string.pack("<BBHHHH", 3, 1, 1, 0, 1, 1)), -- a repeated corner
    one(string.pack("<BBHHH", 2, 1, 1, 0, 1)), -- two corners
    one(string.pack("<BBHHHHHHHH", 7, 1, 1, 0, 1, 2, 0, 1, 2, 0)), -- seven corners
    one(poly, verts(0, 0, 0, 0 / 0, 0, 0, 0, 0, 1)), -- not a number
    one(poly, verts(0, 0, 0, 1, 0, 0, 2, 0, 0)), -- no area
    one(poly) .. "x", -- bytes after the end
    header .. u32(3) .. tri .. u32(0) .. u32(0) .. u32(0), -- no polygons
    header .. u32(3) .. tri .. u32(1) .. poly .. u32(3) .. tri .. u32(1)
        .. string.pack("<III", 0, 1, 3), -- a triangle corner out of range
}
-- 65 area kinds on one mesh is one more than the library holds.
do
    local vs, ps = {}, {}
    for k = 0, 64 do
        vs[#vs + 1] = verts(k * 2, 0, 0, k * 2 + 1, 0, 0, k * 2 + 1, 0, 1, k * 2, 0, 1)
        ps[#ps + 1] = string.pack("<BBHHHHH", 4, k, 1, k * 4, k * 4 + 1, k * 4 + 2, k * 4 + 3)
    end
    broken[#broken + 1] = header .. u32(65 * 4) .. table.concat(vs) .. u32(65)
        .. table.concat(ps) .. u32(0) .. u32(0)
end
for i, bytes in ipairs(broken) do
    assert(RecastGameDll.CreateNavMeshGame(bytes, #bytes) == 0, "broken file " .. i)
end
assert(RecastGameDll.CreateNavMeshGame(good, -5) == 0)
assert(RecastGameDll.CreateNavMeshGame(good, #good - 1) == 0)
assert(RecastGameDll.CreateNavMeshGame(good, #good + 100) ~= 0, "the count is capped at the bytes")

-- Seeded mutations: flipped bits, overwritten words, cuts. Whatever loads must answer.
math.randomseed(9)
local loaded = 0
for round = 1, 400 do
    local b = { good:byte(1, -1) }
    local kind = round % 3
    if kind == 0 then
        for _ = 1, math.random(1, 4) do
            local i = math.random(1, #b)
            b[i] = b[i] ~ (1 << math.random(0, 7))
        end
    elseif kind == 1 then
        local i = math.random(1, #b - 4)
        local w = string.pack("<I4", math.random(0, 0xFFFFFFFF))
        for k = 0, 3 do b[i + k] = w:byte(k + 1) end
    else
        for i = math.random(1, #b), #b do b[i] = nil end
    end
    local bytes = string.char(table.unpack(b))
    local handle = RecastGameDll.CreateNavMeshGame(bytes, #bytes)
    if handle ~= 0 then
        loaded = loaded + 1
        exercise(handle)
        RecastGameDll.FreeNavMeshGame(handle)
    end
end
assert(loaded > 0 and loaded < 400, "some mutations still load, some are refused: " .. loaded)
RecastGameDll.FreeNavMeshGame(h)
