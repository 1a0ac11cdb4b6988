-- The demo's map: the model of the bundle maps/demo and its navigation navm/demo.navm, both
-- loaded when a scene asks for them. The model holds what stands where (ground, pond, tower,
-- wall); the script gives it its look: the ground becomes the scene's lit surface and the pond
-- water that mirrors what stands by it. Beside it, a patch of grass that bends away from the
-- hero and a wall made an occluder that fades while it hides the hero.
local Map = {}
local V = Engine.Vector3

local function part(map, name)
    return map.transform:Find(name).node
end

-- The same colour on another shader.
local function reshade(node, shaderName)
    local renderer = node:GetComponent(Engine.MeshRenderer)
    local mat = Engine.Material(Engine.Shader.Find(shaderName))
    mat.color = renderer.sharedMaterial.color
    renderer.sharedMaterial = mat
    return mat
end

local function dress(map)
    reshade(part(map, "Ground"), "QV/SceneLit")
    local pond = part(map, "Pond")
    reshade(pond, "QV/Water")
    pond:AddComponent(PlanarReflection)
end

-- done(map) runs once the map stands. Returns the function that gives the map back.
function Map.Load(done)
    local loader
    loader = ResourceLoader.LoadInstanceAssetAsync("maps/demo", "Map.gltf", function(map)
        if not map then return Demo.log("the map did not load: %s", tostring(loader.error)) end
        dress(map)
        Demo.log("map %s from bundle maps/demo with %d parts", map.name, map.transform.childCount)
        if done then done(map) end
    end, nil, Engine.Node, nil, false)
    MapManager.instance:LoadNavDataAsync("demo", function(ok, msg)
        Demo.log("map navigation navm/demo.navm: %s %s", tostring(ok), msg)
    end, 0)
    return function() ResourceLoader.DestroyLoader(loader) end
end

-- The part of the map of that name.
Map.Part = part

-- Blades as thin upright quads in one mesh, their uv's v rising from root to tip.
function Map.Grass(center, count, radius)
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

-- The wall fades while it stands between the camera and the hero, and the grass bends away
-- from the hero.
function Map.Occluder(wall, hero)
    wall:AddComponent(MapItemBounds)
    local march = Engine.Node("CameraRayMarch"):AddComponent(CameraRayMarch)
    march.heroNode = hero
    hero:AddComponent(HeroPlayerAttach).maxDistance = 0.8
end

return Map
