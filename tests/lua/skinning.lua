-- A skinned mesh follows its bones; weights that name a missing bone leave it unbent.
local V = Engine.Vector3
local function near(a, b, what) assert(math.abs(a - b) < 1e-4, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end

local model = Engine.Node("model")
local hip = Engine.Node("hip")
hip.transform:SetParent(model.transform)
local knee = Engine.Node("knee")
knee.transform:SetParent(hip.transform)
knee.transform.localPosition = V(0, 1, 0)

local mesh = Engine.Mesh()
mesh.vertices = { V(0, 0, 0), V(1, 0, 0), V(0, 2, 0) }
mesh.triangles = { 0, 1, 2 }
local onHip, onKnee = Engine.BoneWeight(), Engine.BoneWeight()
onHip.weight0 = 1
onKnee.boneIndex0, onKnee.weight0 = 1, 1
mesh.boneWeights = { onHip, onHip, onKnee }
mesh.bindposes = { hip.transform.worldToLocalMatrix, knee.transform.worldToLocalMatrix }

local skin = model:AddComponent(Engine.SkinnedMeshRenderer)
skin.sharedMesh = mesh
skin.bones[1] = hip.transform
skin.bones[2] = knee.transform
skin:Skin()
near(skin.bounds:max().y, 2, "bind pose")

-- The knee turns a quarter about z: the vertex a unit above it swings to its left.
knee.transform.localRotation = Engine.Quaternion.AngleAxis(90, V(0, 0, 1))
skin:Skin()
near(skin.bounds:min().x, -1, "bent")
near(skin.bounds:max().y, 1, "bent")

-- A copy bends with its own bones.
local copy = Engine.Node.Instantiate(model)
local copySkin = copy:GetComponent(Engine.SkinnedMeshRenderer)
assert(copySkin.bones[2] ~= knee.transform and copySkin.bones[2].node.name == "knee")

-- A weight beyond the bone list: drawn unbent.
local bad = Engine.BoneWeight()
bad.boneIndex0, bad.weight0 = 7, 1
mesh.boneWeights = { onHip, onHip, bad }
skin.sharedMesh = mesh
skin:Skin()
near(skin.bounds:max().y, 2, "unbent")

-- Rebuilt from bone paths below the node's parent; nothing without materials.
local auto = Engine.Node("auto")
auto.transform:SetParent(model.transform)
local rebuild = auto:AddComponent(ModelAutoSkinned)
rebuild.mesh = mesh
rebuild.bonePaths = { "hip", "hip/knee", "nowhere" }
rebuild.rootBontPath = "hip"
rebuild:ForceUpdate()
assert(auto:GetComponent(Engine.SkinnedMeshRenderer) == nil, "no materials, no rebuild")
rebuild.materials = { Engine.Material(Engine.Shader.Find("QV/Lit")) }
rebuild:ForceUpdate()
local rebuilt = auto:GetComponent(Engine.SkinnedMeshRenderer)
assert(rebuilt.sharedMesh == mesh and rebuilt.bones[2] == knee.transform and rebuilt.bones[3] == nil)
assert(rebuilt.rootBone == hip.transform)
