-- Outlines drawn with immediate lines after the camera renders: a gizmo's box edges in its
-- colour, the bounds drawer's faint white, nothing inside the boxes.
local V = Engine.Vector3
local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
cam.clearFlags = Engine.CameraClearFlags.SolidColor
cam.backgroundColor = Engine.Color(0, 0, 0, 1)

local boxNode = Engine.Node("box")
boxNode.transform.position = V(-1.5, 0, 6)
boxNode:AddComponent(Engine.BoxCollider).size = V(2, 2, 2)
local gizmo = boxNode:AddComponent(BoxColliderGizmo)
gizmo.lineColor = Engine.Color(0, 1, 0, 1)
assert(#gizmo.boxColliders == 1)

local faint = Engine.Node("faint")
faint.transform.position = V(1.5, 0, 6)
faint:AddComponent(Engine.BoxCollider).size = V(2, 2, 2)
faint:AddComponent(BoundsDrawer)

frames(1)
local function at(p)
    local s = cam:WorldToScreenPoint(p)
    return Engine.Graphics.ReadPixel(nil, math.floor(s.x), math.floor(s.y))
end
local edge = at(V(-1.5, 1, 5))
assert(edge.g > 0.9 and edge.r < 0.1, "the gizmo's top front edge: " .. tostring(edge))
local inside = at(V(-1.5, 0.2, 5))
assert(inside.g < 0.1, "inside the box stays clear: " .. tostring(inside))
local dim = at(V(1.5, 1, 5))
assert(math.abs(dim.r - 0.2) < 0.05 and math.abs(dim.g - 0.2) < 0.05, "faint white: " .. tostring(dim))

-- A disabled gizmo draws nothing; immediate lines outside a render draw nothing either.
gizmo.enabled = false
Engine.Lines.Begin()
Engine.Lines.Vertex(Engine.Vector3(0, 0, 0))
Engine.Lines.Vertex(Engine.Vector3(1, 1, 1))
Engine.Lines.End()
frames(1)
assert(at(V(-1.5, 1, 5)).g < 0.1)

-- The gizmo's line material follows the game's shader registry: its line shader, else its
-- plain effect shader, else the engine's own.
assert(BoxColliderGizmo.CreateLineMaterial().shader.name == "Hidden/Internal-Colored")
ShaderManager.AddOne(Engine.Shader.Find("QV/EffectBase"))
local effect = BoxColliderGizmo.CreateLineMaterial()
assert(effect.shader.name == "QV/EffectBase")
ShaderManager.AddOne(Engine.Shader.Find("Hidden/Internal-Colored"))
local lines = BoxColliderGizmo.CreateLineMaterial()
assert(lines.shader.name == "Hidden/Internal-Colored" and lines:GetInt("_Cull") == 0)
ShaderManager.Clear()
