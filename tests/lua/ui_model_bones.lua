-- The older UI model wrapper shows an optimised model with its bones restored and optimises it
-- again when reset, its child model back under its bone.
local V = Engine.Vector3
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
local sword = child(hand, "sword")
sword:AddComponent(Engine.Animator)
local animator = model:AddComponent(Engine.Animator)
animator.runtimeAnimatorController = Engine.AnimatorController()
local bones = model:AddComponent(ModelBonesOptimize)
bones:AddBones({ "hip/knee/hand" }, true)
bones:Optimize(nil, true, false)
assert(bones:IsOptimezedSelf() and model.transform:Find("hip") == nil)

local wrapper = UiModelWrapper()
wrapper:SetWrapTarget(model, false)
wrapper:Deoptmize()
assert(not bones:IsOptimezedSelf(), "restored while shown")
assert(model.transform:Find("hip/knee/hand/sword") == sword.transform)
wrapper:Reset()
assert(bones:IsOptimezedSelf(), "optimised again on reset")
assert(sword.transform.parent == hand.transform, "the child model is back under its bone")
wrapper:Dispose()
