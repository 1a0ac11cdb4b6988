-- Bone effects: an instance's nodes hang on the model's bones and follow the animation; its
-- level switch shows fewer nodes at lower levels; hanging the held instance changes nothing;
-- the borrowing loader hands the instance back whole or destroys it with a warning; and a
-- thousand rounds of hanging and unhanging leave no node, GPU object or loader behind.
local function near(a, b, what) assert(math.abs(a - b) < 1e-3, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end

local model = Engine.Node("model")
local hip = Engine.Node("hip"); hip.transform:SetParent(model.transform, false)
local hand = Engine.Node("hand"); hand.transform:SetParent(hip.transform, false)
local clip = Engine.AnimationClip()
clip.name = "swing"
clip:SetCurve("hip/hand", "Transform", "localPosition.x", Engine.AnimationCurve.Linear(0, 0, 1, 4))
local anim = model:AddComponent(Engine.Animation)
anim.clip = clip
anim:AddClip(clip, "swing")

local template = Engine.Node("fx")
template:SetActive(false)
local info = template:AddComponent(ModelEffectInfo)
local levels = template:AddComponent(EffectLevelControllerNew)
levels.maxLevel = 2
local function part(name, bonePath, level)
    local n = Engine.Node(name)
    n.transform:SetParent(template.transform, false)
    local ps = n:AddComponent(Engine.ParticleSystem)
    ps.sharedMaterial = Engine.Material(Engine.Shader.Find("QV/Particles/Billboard"))
    local r = ModelEffectMetadata()
    r.effectNode, r.bonePath, r.level = n, bonePath, level
    info.metadataList[#info.metadataList + 1] = r
    local e = EffectLevelControllerNew.EffectLevelInfo()
    e.node, e.level, e.actived = n, level, true
    levels.nodeList[#levels.nodeList + 1] = e
    return n
end
part("_fx", "hip/hand", 1)
part("_glow", "hip/hand", 2)
part("_lost", "hip/nothing", 1)

local loader = model:AddComponent(ModelFxLoaderNew)
assert(not loader:Hang(Engine.Node("plain")), "no info, no hang")
local inst = Engine.Node.Instantiate(template)
inst:SetActive(true)
assert(loader:Hang(inst) and loader.isHanged and #ModelFxLoaderNew.all == 1)
local fx = hand.transform:Find("_fx")
assert(fx and fx.node:GetComponent(ModelNodeMark), "on the bone, marked")
assert(inst.transform.parent == model.transform and inst.transform:Find("_lost"), "the bone-less node stays")
assert(loader:Hang(inst) and hand.transform:Find("_fx") == fx, "the held instance again: nothing changes")

anim:Play("swing")
frames(5, 0.1)
near(fx.position.x, hand.transform.position.x, "follows the bone")
assert(fx.position.x > 1.5, tostring(fx.position.x))

loader:ChangeEffectLevel(1)
assert(not hand.transform:Find("_glow").node.activeSelf and fx.node.activeSelf, "level 1 shows fewer")
loader:SetAlpha(0.5)
loader:Show(false)
assert(not inst.activeSelf and not fx.node.activeSelf)
loader:Show(true)
loader:Unhang()
frames(1)
assert(not Engine.Object.IsValid(inst) and hand.transform.childCount == 0 and #ModelFxLoaderNew.all == 0)

-- The borrowing loader: handed back whole, then destroyed when a node went missing.
local lender = Engine.Node("lender")
local t2 = lender:AddComponent(ModelFxLoaderTemp2)
local backs = {}
t2.onEffectUnhang = function(n, key)
    assert(t2.hangFxInstance == nil and t2.maxEffectLevel == 0 and not t2.isHanged, "cleared first")
    backs[#backs + 1] = key
end
t2.loaderKey = "k1"
local borrowed = Engine.Node.Instantiate(template)
borrowed:SetActive(true)
local hipL = Engine.Node("hip"); hipL.transform:SetParent(lender.transform, false)
Engine.Node("hand").transform:SetParent(hipL.transform, false)
assert(t2:Hang(borrowed) and t2.hangFxInstance == borrowed)
t2:Unhang()
assert(#backs == 1 and backs[1] == "k1" and borrowed.transform:Find("_fx"), "back whole")
assert(Engine.Object.IsValid(borrowed) and t2.hangFxInstance == nil)
t2:Hang(borrowed)
Engine.Object.Destroy(lender.transform:Find("hip/hand/_fx").node)
frames(1)
t2:Unhang()
frames(1)
assert(#backs == 1 and not Engine.Object.IsValid(borrowed), "broken: destroyed, not handed back")
-- The instance destroyed while hung: its nodes still come off the bones.
local gone = Engine.Node.Instantiate(template)
gone:SetActive(true)
t2:Hang(gone)
assert(lender.transform:Find("hip/hand/_fx"))
Engine.Object.Destroy(gone)
frames(1)
t2:Unhang()
frames(1)
assert(lender.transform:Find("hip/hand").childCount == 0, "nothing left on the bones")

-- A thousand rounds of hanging and unhanging.
frames(2)
local gl = Engine.Graphics.liveObjects
for i = 1, 1000 do
    local x = Engine.Node.Instantiate(template)
    x:SetActive(true)
    loader:Hang(x)
    if i % 2 == 0 then loader:SetAlpha(0.3) end
    if i % 100 == 0 then frames(1) end
    loader:Unhang()
end
frames(2)
assert(Engine.Node.Find("fx(Clone)") == nil, "no instance is left")
assert(hand.transform.childCount == 0 and model.transform.childCount == 1, "no node is left on the model")
assert(#ModelFxLoaderNew.all == 0, "no loader is listed")
assert(Engine.Graphics.liveObjects == gl, "no GPU object: " .. gl .. " then " .. Engine.Graphics.liveObjects)

-- The older loader: copies from a template, hidden when the loader is; an instance's own nodes
-- moved and handed back by Package; registration gives the global show state.
local older = model:AddComponent(ModelFxLoader)
older.isCanShow = false
assert(older:Setup(template, true, false))
local copy = hand.transform:Find("_fx")
assert(copy and not copy.node.activeSelf and copy.node:GetComponent(ModelNodeMark), "hung hidden")
assert(older:IsCreated() and #older.fxNode == 2)
frames(1)  -- registers, and takes the global show state
assert(ModelEffectManager.instance:IsContains(older) and copy.node.activeSelf)
older:Unsetup()
frames(1)
assert(hand.transform.childCount == 0 and not older:IsCreated())
local own = Engine.Node.Instantiate(template)
own:SetActive(true)
assert(older:Unpackage(own, true, true))
assert(own.transform.parent == model.transform.parent, "the emptied instance waits beside the model")
assert(not own.transform:Find("_lost").node.activeSelf, "no bone: deactivated")
assert(older:Package() == own and own.transform:Find("_fx") and not older:IsCreated())
assert(older:Setup(nil, false, true) and not older.isUseFullPath)

-- AutoModelEffect copies the records up to the limit level of the moment.
local auto = model:AddComponent(AutoModelEffect)
auto.modelEffect = template
info.metadataList[1].bonePath, info.metadataList[2].bonePath = "hip/hand/_fx", "hip/hand/_glow"
info.metadataList[3].bonePath = "hip/nothing/_lost"
ModelEffectManager.instance.limitLevel = 1
auto:CreateEffects()
assert(#auto.effectNodes == 1 and hand.transform:Find("_fx"), "level 2 is above the limit")
auto:DestroyEffects()
frames(1)
assert(hand.transform.childCount == 0)
ModelEffectManager.instance.limitLevel = 10
