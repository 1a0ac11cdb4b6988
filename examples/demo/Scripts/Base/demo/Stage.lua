-- A small stage drawn from script: the rig's camera placed, a light direction and a ring of lit
-- cubes.
local Stage = {}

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

function Stage.Build()
    -- The boot scene's rig carries the scene camera; its mover places the view.
    local rig = CameraManager.instance
    local cam = rig.sceneCamera
    cam.backgroundColor = Engine.Color(0.08, 0.1, 0.16, 1)
    rig.sceneCameraMover.position = Engine.Vector3(0, 2.5, -7)
    rig.sceneCameraMover:LookAt(Engine.Vector3(0, 0, 0))
    -- The direction points towards the light: above, left and in front.
    Engine.Shader.SetGlobalVector("_GlobalLightDirection", Engine.Vector4(-0.4, 0.7, -0.6, 0))
    local mesh = Cube()
    local ring = Engine.Node("Ring")
    for i = 0, 7 do
        local mat = Engine.Material(Engine.Shader.Find("QV/Lit"))
        mat.color = Engine.Color(0.4 + 0.075 * i, 0.9 - 0.08 * i, 0.3 + 0.05 * i, 1)
        local cube = Engine.Node("Cube" .. i)
        cube.transform:SetParent(ring.transform)
        local a = i / 8 * math.pi * 2
        cube.transform.localPosition = Engine.Vector3(math.cos(a) * 2.6, 0, math.sin(a) * 2.6)
        cube:AddComponent(Engine.MeshFilter).sharedMesh = mesh
        cube:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    end
    return ring
end

Stage.Cube = Cube

return Stage
