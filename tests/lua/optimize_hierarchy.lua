-- An optimised hierarchy: the bones leave the model, exposed bones and nodes with components
-- stay directly under it and follow the animation; the pose is unchanged; restoring puts every
-- node back.
local V = Engine.Vector3
local function near(a, b, what) assert(math.abs(a - b) < 1e-3, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end
local function child(parent, name, pos)
    local n = Engine.Node(name)
    n.transform:SetParent(parent.transform)
    n.transform.localPosition = pos or V(0, 0, 0)
    return n
end
local model = Engine.Node("model")
local hip = child(model, "hip")
local knee = child(hip, "knee", V(0, 1, 0))
local hand = child(knee, "hand", V(0, 1, 0))
local weapon = child(hand, "weapon", V(0.5, 0, 0))
weapon:AddComponent(SampleComponent)  -- a node with a component is kept

local mesh = Engine.Mesh()
mesh.vertices = { V(0, 0, 0), V(1, 0, 0), V(0, 2, 0) }
mesh.triangles = { 0, 1, 2 }
local w0, w1 = Engine.BoneWeight(), Engine.BoneWeight()
w0.weight0 = 1
w1.boneIndex0, w1.weight0 = 1, 1
mesh.boneWeights = { w0, w0, w1 }
mesh.bindposes = { hip.transform.worldToLocalMatrix, knee.transform.worldToLocalMatrix }
local skin = child(model, "mesh"):AddComponent(Engine.SkinnedMeshRenderer)
skin.sharedMesh = mesh
skin.bones[1] = hip.transform
skin.bones[2] = knee.transform

local bend = Engine.AnimationClip()
bend.name = "bend"
local q = Engine.Quaternion.AngleAxis(90, V(0, 0, 1))
for axis, value in pairs({ x = q.x, y = q.y, z = q.z, w = q.w }) do
    bend:SetCurve("hip/knee", "Transform", "localRotation." .. axis, Engine.AnimationCurve.Constant(0, 1, value))
end
local ctrl = Engine.AnimatorController()
ctrl:AddState("bend", bend)
local animator = model:AddComponent(Engine.Animator)
animator.runtimeAnimatorController = ctrl
frames(1, 0.1)
skin:Skin()
local bentMin = skin.bounds:min().x
local weaponAt = weapon.transform.position
assert(animator.isOptimizable)

Engine.AnimatorUtility.OptimizeTransformHierarchy(model, { "hand" })
assert(model.transform:Find("hip") == nil, "the bones left the model")
assert(weapon.transform.parent == model.transform and hand.transform.parent == model.transform)
assert(not animator.isOptimizable)
frames(2, 0.1)
skin:Skin()
near(skin.bounds:min().x, bentMin, "the same pose")
near(weapon.transform.position.x, weaponAt.x, "the weapon follows")
near(weapon.transform.position.y, weaponAt.y, "the weapon follows")

-- Moving the model moves the skeleton with it.
model.transform.position = V(10, 0, 0)
frames(1, 0.1)
near(weapon.transform.position.x, weaponAt.x + 10, "moved with the model")
model.transform.position = V(0, 0, 0)
frames(1, 0.1)

Engine.AnimatorUtility.DeoptimizeTransformHierarchy(model)
assert(model.transform:Find("hip/knee/hand/weapon") == weapon.transform, "back in place")
near(weapon.transform.localPosition.x, 0.5)
assert(skin.bones[2] == knee.transform)
frames(1, 0.1)
skin:Skin()
near(skin.bounds:min().x, bentMin, "and the same pose again")

-- Through ModelBonesOptimize: a weapon with an animator of its own on a bone that is not
-- exposed is taken out and put back under that bone, and the bone's mark goes again.
local sword = child(hand, "sword")
sword:AddComponent(Engine.Animator)
local bones = model:AddComponent(ModelBonesOptimize)
bones:AddBones({ "hip/knee/hand" }, true)
bones:AddBone("hip/knee", false)
assert(bones.exposeBoneList[1] == "hand" and bones.exposeBoneList[2] == "hip/knee")
bones.noOptimize = true
bones:Optimize(nil, true, false)
assert(not bones:IsOptimezedSelf() and model.transform:Find("hip") ~= nil, "noOptimize")
bones.noOptimize = false
bones:Optimize(nil, true, false)
bones:Optimize(nil, true, false)
assert(bones:IsOptimezed(nil) and bones:IsOptimezedSelf())
assert(sword.transform.parent == hand.transform, "the weapon is back under its bone")
assert(hand:GetComponent(ModelNodeMark) == nil, "and the mark is gone")
bones:Deoptmize(nil, false)
assert(not bones:IsOptimezedSelf() and model.transform:Find("hip/knee/hand/sword") == sword.transform)

-- The facade: by names of active nodes, and back.
AnimatorUtil.OptimizeTransformHierarchyByNames(model, { "hand", "nobody" })
assert(model.transform:Find("hip") == nil and hand.transform.parent == model.transform)
assert(ModelEffectUtil.IsOptimized(model))
AnimatorUtil.DeoptimizeTransformHierarchy(model)
assert(model.transform:Find("hip/knee/hand") == hand.transform)
