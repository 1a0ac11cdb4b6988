-- A small map around the walking floor: a root with its light and shadow settings, a ground,
-- a pond that mirrors what stands by it, a patch of grass that bends away from the hero, and
-- the wall made an occluder that fades while it hides the hero. Both shadow levels are on.
local Map = {}
local V = Engine.Vector3

local function flat(name, shaderName, color, pos, size)
    local node = Engine.Node(name)
    node.transform.position = pos
    node.transform.localScale = V(size, 1, size)
    local mesh = Engine.Mesh()
    local up = V(0, 1, 0)
    mesh.vertices = { V(-0.5, 0, -0.5), V(-0.5, 0, 0.5), V(0.5, 0, 0.5), V(0.5, 0, -0.5) }
    mesh.normals = { up, up, up, up }
    mesh.uv = { Engine.Vector2(0, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1), Engine.Vector2(1, 0) }
    mesh.triangles = { 0, 1, 2, 0, 2, 3 }
    node:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    local mat = Engine.Material(Engine.Shader.Find(shaderName))
    mat.color = color
    node:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    return node, mat
end

-- Blades as thin upright quads in one mesh, their uv's v rising from root to tip.
local function grass(center, count, radius)
    local v, n, uv, t = {}, {}, {}, {}
    local up = V(0, 1, 0)
    for i = 0, count - 1 do
        local a = i * 2.399
        local r = radius * math.sqrt((i + 0.5) / count)
        local x, z = center.x + r * math.cos(a), center.z + r * math.sin(a)
        local dx, dz = 0.06 * math.cos(a * 3), 0.06 * math.sin(a * 3)
        local h = 0.35 + 0.15 * ((i * 7) % 5) / 4
        local base = #v
        for _, c in ipairs({ { -1, 0 }, { -1, 1 }, { 1, 1 }, { 1, 0 } }) do
            v[#v + 1] = V(x + c[1] * dx, c[2] * h, z + c[1] * dz)
            n[#n + 1] = up
            uv[#uv + 1] = Engine.Vector2((c[1] + 1) / 2, c[2])
        end
        for _, k in ipairs({ 0, 1, 2, 0, 2, 3 }) do t[#t + 1] = base + k end
    end
    local mesh = Engine.Mesh()
    mesh.vertices = v
    mesh.normals = n
    mesh.uv = uv
    mesh.triangles = t
    local node = Engine.Node("Grass")
    node:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    local mat = Engine.Material(Engine.Shader.Find("QV/SceneGrass"))
    mat:SetInt("_AmplitudeParamArray_Num", 1)
    mat:SetVectorArray("_AmplitudeParamArray", { Engine.Vector4(0.05, 0, 0.04, 1.5) })
    node:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    return node
end

function Map.Build(hero)
    local root = Engine.Node("1_MapRoot"):AddComponent(MapRootInfo)
    root.shadowAngle, root.shadowDirection = 55, 30
    root.worldLightAngle, root.worldLightDirection = 55, 30
    root:Apply()
    MapRootInfo.activeMapRootInfo = root

    flat("Ground", "QV/SceneLit", Engine.Color(0.45, 0.55, 0.4, 1), V(0, -0.01, 0), 16)
    local pond = flat("Pond", "QV/Water", Engine.Color(0.1, 0.25, 0.35, 1), V(3.5, 0.02, 3.5), 3)
    pond:AddComponent(PlanarReflection)
    grass(V(-3, 0, 2), 160, 1.4)

    local wall = Engine.Node.Find("Wall")
    if wall then wall:AddComponent(MapItemBounds) end
    local march = Engine.Node("CameraRayMarch"):AddComponent(CameraRayMarch)
    march.heroNode = hero
    hero:AddComponent(HeroPlayerAttach).maxDistance = 0.8

    local shadows = ShadowManager.instance
    shadows:OnSceneLoaded(root, false)
    shadows:EnableCascadeLevel1(true)
    shadows:EnableCascadeLevel2(true)
    Demo.log("map: shadows L1 %s, L2 %s", tostring(shadows.isL1Enabled), tostring(shadows.isL2Enabled))
end

return Map
