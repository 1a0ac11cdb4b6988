-- The look every scene shares: a clear sky colour, one sun with a soft ambient, the camera's
-- framing and a map root, so that the shadows follow the sun; scenes off the map stand on a
-- plain lit ground.
local Stage = {}
local V = Engine.Vector3

local function Cube()
    local mesh = Engine.Mesh()
    local v, n, t = {}, {}, {}
    local faces = {
        { Engine.Vector3(0, 0, -1), Engine.Vector3(1, 0, 0), Engine.Vector3(0, 1, 0) },
        { Engine.Vector3(0, 0, 1), Engine.Vector3(-1, 0, 0), Engine.Vector3(0, 1, 0) },
        { Engine.Vector3(1, 0, 0), Engine.Vector3(0, 0, 1), Engine.Vector3(0, 1, 0) },
        { Engine.Vector3(-1, 0, 0), Engine.Vector3(0, 0, -1), Engine.Vector3(0, 1, 0) },
        { Engine.Vector3(0, 1, 0), Engine.Vector3(1, 0, 0), Engine.Vector3(0, 0, 1) },
        { Engine.Vector3(0, -1, 0), Engine.Vector3(1, 0, 0), Engine.Vector3(0, 0, -1) },
    }
    for _, f in ipairs(faces) do
        local normal, u, w = f[1], f[2], f[3]
        local base = #v
        for _, c in ipairs({ { -1, -1 }, { -1, 1 }, { 1, 1 }, { 1, -1 } }) do
            v[#v + 1] = (normal + u * c[1] + w * c[2]) * 0.5
            n[#n + 1] = normal
        end
        for _, i in ipairs({ 0, 1, 2, 0, 2, 3 }) do t[#t + 1] = base + i end
    end
    mesh.vertices = v
    mesh.normals = n
    mesh.triangles = t
    return mesh
end

-- A flat square of the given side on a shader, facing up.
function Stage.Flat(name, shaderName, color, pos, size)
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

-- A lit block of the cube mesh.
function Stage.Block(name, color, pos, scale)
    local n = Engine.Node(name)
    local mat = Engine.Material(Engine.Shader.Find("QV/Lit"))
    mat.color = color
    n.transform.position = pos
    n.transform.localScale = scale
    n:AddComponent(Engine.MeshFilter).sharedMesh = Stage.cube
    n:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    return n
end

-- Places the scene camera at eye, looking at target.
function Stage.Frame(eye, target)
    local rig = CameraManager.instance
    rig.sceneCameraMover.position = eye
    rig.sceneCameraMover:LookAt(target)
    return rig.sceneCamera
end

-- The sky, the sun and the ambient, and a map root whose light and shadows come from the same
-- sun. Both shadow levels are on. Returns the map root.
function Stage.Sunlight()
    local sunAngle, sunDirection = 50, 35 -- degrees above the horizon, and its yaw
    CameraManager.instance.sceneCamera.backgroundColor = Engine.Color(0.52, 0.68, 0.86, 1)
    local sun = MapRootInfo.CalculateDirection(sunAngle, sunDirection)
    Engine.Shader.SetGlobalVector("_GlobalLightDirection", Engine.Vector4(sun.x, sun.y, sun.z, 0))
    Engine.RenderSettings.ambientMode = Engine.AmbientMode.Trilight
    Engine.RenderSettings.ambientSkyColor = Engine.Color(0.55, 0.6, 0.7, 1)
    Engine.RenderSettings.ambientEquatorColor = Engine.Color(0.45, 0.45, 0.45, 1)
    Engine.RenderSettings.ambientGroundColor = Engine.Color(0.3, 0.28, 0.25, 1)

    local root = Engine.Node("MapRoot"):AddComponent(MapRootInfo)
    root.worldLightAngle, root.worldLightDirection = sunAngle, sunDirection
    root.shadowAngle, root.shadowDirection = sunAngle, sunDirection
    root.entityLightSetting.ambient = Engine.Color(0.42, 0.45, 0.5, 0.7)
    root.entityLightSetting.lightColor = Engine.Color(0.72, 0.68, 0.6, 1)
    root.maxBloom = 0.3 -- a glow, not a haze
    root:Apply()
    MapRootInfo.activeMapRootInfo = root

    local shadows = ShadowManager.instance
    shadows:OnSceneLoaded(root, false)
    shadows:EnableCascadeLevel1(true)
    shadows:EnableCascadeLevel2(true)
    return root
end

-- Sunlight over a ground of the given side and colour. Returns the map root.
function Stage.Daylight(groundSize, groundColor)
    local root = Stage.Sunlight()
    Stage.Flat("Ground", "QV/SceneLit", groundColor or Engine.Color(0.42, 0.55, 0.34, 1), V(0, 0, 0),
               groundSize or 24)
    return root
end

Stage.Cube = Cube
Stage.cube = Cube()

return Stage
