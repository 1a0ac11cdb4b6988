-- Shared by the render scenarios, loaded as the game's Agent.lua by the real client with its
-- boot scene and camera rig. `scenario(fn)` runs fn as a coroutine resumed once a frame, in
-- the frame's update; `frames(n)` waits n frames, so that what was set is drawn when it
-- returns. A scenario passes by returning and fails by raising.
function frames(n)
    for _ = 1, n or 1 do coroutine.yield() end
end

function scenario(fn)
    local co = coroutine.create(fn)
    GameManager.instance:RegisterLuaUpdateCallbacks(function()
        local ok, err = coroutine.resume(co)
        if not ok then
            print("SCENARIO FAILED: " .. tostring(err) .. "\n" .. debug.traceback(co))
            Engine.Application.Quit(3)
        elseif coroutine.status(co) == "dead" then
            print("SCENARIO PASSED")
            Engine.Application.Quit(0)
        end
    end, nil)
end

rig = CameraManager.instance
post = PostProcessManager.instance

local quadMesh
local function QuadMesh()
    if quadMesh then return quadMesh end
    quadMesh = Engine.Mesh()
    local back = Engine.Vector3(0, 0, -1)
    quadMesh.vertices = { Engine.Vector3(-0.5, -0.5, 0), Engine.Vector3(-0.5, 0.5, 0),
                          Engine.Vector3(0.5, 0.5, 0), Engine.Vector3(0.5, -0.5, 0) }
    quadMesh.normals = { back, back, back, back }
    quadMesh.uv = { Engine.Vector2(0, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1),
                    Engine.Vector2(1, 0) }
    quadMesh.triangles = { 0, 1, 2, 0, 2, 3 }
    return quadMesh
end

local made = {}

-- Destroys every square made so far, and their mesh.
function cleanup()
    for _, node in ipairs(made) do Engine.Object.Destroy(node) end
    made = {}
    if quadMesh then Engine.Object.Destroy(quadMesh) end
    quadMesh = nil
end

-- A square facing the scene camera (at the origin, looking along +z).
function quad(color, x, y, z, size, shaderName)
    local node = Engine.Node("quad")
    node.transform.position = Engine.Vector3(x, y, z)
    node.transform.localScale = Engine.Vector3(size, size, 1)
    node:AddComponent(Engine.MeshFilter).sharedMesh = QuadMesh()
    local mat = Engine.Material(ShaderManager.Get(shaderName or "QV/Unlit/Color"))
    mat.color = color
    node:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    made[#made + 1] = node
    return node, mat
end

function pixel(x, y, target)
    return Engine.Graphics.ReadPixel(target, x, y)
end

-- The screen pixel under a stage point: the UI's units are pixels here, y down from the top.
function uiPixel(x, y)
    return pixel(x, Engine.Application.screenHeight - 1 - y)
end

-- A w x h texture of one colour, sampled by nearest texel.
function solid(w, h, color)
    local t = Engine.Texture2D(w, h)
    for y = 0, h - 1 do
        for x = 0, w - 1 do t:SetPixel(x, y, color) end
    end
    t.filterMode = 0
    t:Apply()
    return t
end

-- The screen (or a target) on a grid of 32 x 18 points.
function grab(target)
    local g = {}
    for j = 0, 17 do
        for i = 0, 31 do
            g[#g + 1] = pixel(i * 10 + 5, j * 10 + 5, target)
        end
    end
    return g
end

-- The largest channel difference between two grabs.
function difference(a, b)
    local d = 0
    for i = 1, #a do
        d = math.max(d, math.abs(a[i].r - b[i].r), math.abs(a[i].g - b[i].g),
                     math.abs(a[i].b - b[i].b))
    end
    return d
end

function near(a, b, tolerance)
    return math.abs(a - b) <= (tolerance or 0.02)
end

function check(condition, ...)
    if not condition then error(table.concat({ ... }, " "), 2) end
end

-- Off-screen rendering on with these extra settings, applied and drawn.
function offscreen(settings)
    post.isFBOEnabled = true
    for k, v in pairs(settings or {}) do post[k] = v end
    post:ApplyChange()
    frames(3)
end

-- A board of coloured squares over the whole view, so that any shift of the picture shows.
function board()
    local colors = { Engine.Color(1, 0, 0, 1), Engine.Color(0, 1, 0, 1), Engine.Color(0, 0, 1, 1),
                     Engine.Color(1, 1, 0, 1) }
    for j = 0, 5 do
        for i = 0, 9 do
            quad(colors[(i + j) % 4 + 1], (i - 4.5) * 1.1, (j - 2.5) * 1.1, 5, 1.1)
        end
    end
end

-- A flat square of the given side on the ground (y = 0) at x, facing up, in a grey material of
-- the named shader.
function groundPlane(shaderName, x, size)
    local node = Engine.Node("ground")
    node.transform.position = Engine.Vector3(x, 0, 0)
    node.transform.eulerAngles = Engine.Vector3(90, 0, 0)
    node.transform.localScale = Engine.Vector3(size, size, size)
    local m = Engine.Mesh()
    local up = Engine.Vector3(0, 0, -1)
    m.vertices = { Engine.Vector3(-0.5, -0.5, 0), Engine.Vector3(-0.5, 0.5, 0),
                   Engine.Vector3(0.5, 0.5, 0), Engine.Vector3(0.5, -0.5, 0) }
    m.normals = { up, up, up, up }
    m.uv = { Engine.Vector2(0, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1), Engine.Vector2(1, 0) }
    m.triangles = { 0, 1, 2, 0, 2, 3 }
    node:AddComponent(Engine.MeshFilter).sharedMesh = m
    local mat = Engine.Material(ShaderManager.Get(shaderName))
    mat.color = Engine.Color(0.6, 0.6, 0.6, 1)
    node:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    return node
end

-- The summed colour of the screen pixel where the scene camera sees a world point.
function brightness(world)
    local s = rig.sceneCamera:WorldToScreenPoint(world)
    local p = pixel(math.floor(s.x), math.floor(s.y))
    return p.r + p.g + p.b
end
