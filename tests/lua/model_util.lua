-- Model helpers: colliders set and read back, and skinned meshes that bend off screen only
-- when asked to.
local V = Engine.Vector3
local function near(a, b, what) assert(math.abs(a - b) < 1e-4, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end

-- A new collider is a trigger; an existing solid one stays solid.
local box = Engine.Node("box")
box.transform.position = V(1, 2, 3)
box.transform.localScale = V(2, 2, 2)
assert(ModelUtilEx.GetColliderBox(box) == nil)
ModelUtilEx.ChangeColliderBox(box, V(0, 0.5, 0), V(1, 1, 1))
local c = box:GetComponent(Engine.BoxCollider)
assert(c.isTrigger and c.center.y == 0.5 and c.size.x == 1)
local world = ModelUtilEx.GetColliderBox(box)
assert(#world == 2)
near(world[1].x, 1); near(world[1].y, 3, "centre moved by scale"); near(world[1].z, 3)
near(world[2].x, 2, "size scaled"); near(world[2].y, 2)
local solid = Engine.Node("solid")
solid:AddComponent(Engine.BoxCollider)
ModelUtilEx.ChangeColliderBox(solid, V(0, 0, 0), V(3, 1, 1))
assert(not solid:GetComponent(Engine.BoxCollider).isTrigger)
near(ModelUtilEx.GetColliderBox(solid)[2].x, 3)
-- Only the node itself counts.
local child = Engine.Node("child")
child.transform:SetParent(solid.transform)
assert(ModelUtilEx.GetColliderBox(child) == nil)
ModelUtilEx.ChangeColliderBox(nil, V(0, 0, 0), V(1, 1, 1))
assert(ModelUtilEx.GetColliderBox(nil) == nil)

-- A two-bone strip whose upper vertex follows the knee.
local function model(name, x)
    local root = Engine.Node(name)
    root.transform.position = V(x, 0, 5)
    local hip = Engine.Node("hip")
    hip.transform:SetParent(root.transform, false)
    local knee = Engine.Node("knee")
    knee.transform:SetParent(hip.transform, false)
    knee.transform.localPosition = V(0, 1, 0)
    local mesh = Engine.Mesh()
    mesh.vertices = { V(0, 0, 0), V(0.5, 0, 0), V(0, 2, 0) }
    mesh.triangles = { 0, 1, 2 }
    local onHip, onKnee = Engine.BoneWeight(), Engine.BoneWeight()
    onHip.weight0 = 1
    onKnee.boneIndex0, onKnee.weight0 = 1, 1
    mesh.boneWeights = { onHip, onHip, onKnee }
    local skin = Engine.Node("mesh")
    skin.transform:SetParent(root.transform, false)
    local toWorld = skin.transform.localToWorldMatrix
    mesh.bindposes = { hip.transform.worldToLocalMatrix * toWorld, knee.transform.worldToLocalMatrix * toWorld }
    local r = skin:AddComponent(Engine.SkinnedMeshRenderer)
    r.sharedMesh = mesh
    r.sharedMaterial = Engine.Material(Engine.Shader.Find("QV/Unlit/Color"))
    r.bones = { hip.transform, knee.transform }
    return root, knee, r
end

local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
cam.clearFlags = Engine.CameraClearFlags.SolidColor
local seen, seenKnee, seenSkin = model("seen", 0)
local away, awayKnee, awaySkin = model("away", 100)
local kept, keptKnee, keptSkin = model("kept", -100)
local inner, _, innerSkin = model("inner", 0)
inner.transform:SetParent(kept.transform, false)
innerSkin.node:SetActive(false)
ModelUtilEx.SetOffScreenUpdate(kept, true)
ModelUtilEx.SetOffScreenUpdate(nil, true)
assert(keptSkin.updateWhenOffscreen and not awaySkin.updateWhenOffscreen)
assert(not innerSkin.updateWhenOffscreen, "inactive nodes are passed over")
frames(1)
for _, k in ipairs({ seenKnee, awayKnee, keptKnee }) do
    k.transform.localRotation = Engine.Quaternion.AngleAxis(90, V(0, 0, 1))
end
frames(1)
near(seenSkin.bounds:min().x, -1, "in view: bent")
near(keptSkin.bounds:min().x, -101, "kept updating off screen")
near(awaySkin.bounds:min().x, 100, "off screen: the old pose")
assert(seenSkin.isVisible and not awaySkin.isVisible)
-- Brought into view, it bends before it is drawn.
away.transform.position = V(0.5, 0, 5)
frames(1)
near(awaySkin.bounds:min().x, -0.5, "back in view")

-- Material helpers over a model's own material effects and texture sets.
local shader = Engine.Shader.Find("QV/ModelBase")
local fxRoot = Engine.Node("3003_hero")
local fxMesh = Engine.Node("mesh")
fxMesh.transform:SetParent(fxRoot.transform, false)
local fr = fxMesh:AddComponent(Engine.MeshRenderer)
local mA, mB = Engine.Material(shader), Engine.Material(shader)
mA.name, mB.name = "3003_a", "3003_b"
local t0, t1, tNew, tRed = Engine.Texture2D(1, 1), Engine.Texture2D(1, 1), Engine.Texture2D(1, 1), Engine.Texture2D(1, 1)
mA.mainTexture, mB.mainTexture = t0, t1
fr.sharedMaterials = { mA, mB }
assert(ModelUtilEx.ReplaceTexture(fxRoot, tNew) == nil, "no material effects: none")
assert(ModelUtilEx.ChangeTextures(fxRoot, "red") == nil, "no texture sets: none")
ModelUtilEx.SetFlowSwitch(fxRoot, true)
local fx = fxRoot:AddComponent(ModelShaderEffect)
fx.renderers = { fr }
assert(#fx.materials == 2)
assert(ModelUtilEx.ReplaceTexture(fxRoot, tNew) == t1, "the last material's previous texture")
for _, m in ipairs(fx.materials) do assert(m.mainTexture == tNew) end
assert(mA.mainTexture == t0, "the shared materials keep theirs")
assert(ModelUtilEx.ReplaceTexture(nil, tNew) == nil and ModelUtilEx.ReplaceTexture(fxRoot, nil) == nil)
ModelUtilEx.SetFlowSwitch(fxRoot, true)
assert(fx.materials[1]:IsKeywordEnabled("FLOW_ON") and fx.materials[2]:IsKeywordEnabled("FLOW_ON"))
ModelUtilEx.SetFlowSwitch(fxRoot, false)
assert(not fx.materials[1]:IsKeywordEnabled("FLOW_ON"))

-- Two texture-change components: both change, the second (below) answers; an inactive one is
-- passed over.
local first = fxRoot:AddComponent(ModelTextureChange)
local red = ModelTextureChange.TexInfo()
red.name, red.mainTex = "red", tRed
first.texInfoList = { red }
local below = Engine.Node("below")
below.transform:SetParent(fxRoot.transform, false)
local second = below:AddComponent(ModelTextureChange)
local off = Engine.Node("off")
off.transform:SetParent(fxRoot.transform, false)
local hidden = off:AddComponent(ModelTextureChange)
hidden.texInfoList = { red }
off:SetActive(false)
assert(first:Change("red") == "default")
local answer = ModelUtilEx.ChangeTextures(fxRoot, "red")
assert(answer ~= "red" and answer == second:Change("red"), tostring(answer))
assert(fx.materials[1].mainTexture == tRed)
assert(not hidden:Contains("red"), "the inactive one was never asked")
