-- Paths below a root, effect nodes found depth first and not looked into, and the skeleton id.
local function child(parent, name)
    local n = Engine.Node(name)
    if parent then n.transform:SetParent(parent.transform) end
    return n
end
local top = child(nil, "top")
local root = child(top, "root")
local a = child(root, "a")
local b = child(a, "b")
assert(ModelEffectUtil.GetPathByNode(b, root) == "a/b")
assert(ModelEffectUtil.GetPathByNode(root, root) == "top/root", "the root's own path")
local stray = child(nil, "stray")
assert(ModelEffectUtil.GetPathByNode(child(stray, "x"), root) == "stray/x")
assert(ModelEffectUtil.GetPathByNode(nil, root) == "")

-- Effect nodes: an "_fx" below another is not collected.
local fx = child(b, "_fx")
child(fx, "_fx")
child(a, "_fx")
local list = ModelEffectUtil.RefreshModelEffectInfo(root, {})
assert(#list == 2 and list[1].bonePath == "a/b/_fx" and list[2].bonePath == "a/_fx", #list)
assert(ModelEffectUtil.IsModelEffectNode(fx, true) and not ModelEffectUtil.IsModelEffectNode(fx, false))

assert(ModelEffectUtil.GetNodeNameByPath("a/Weapon.R") == "Weapon")
assert(ModelEffectUtil.GetNodeNameByPath("a/b/_fx") == "_fx")
assert(ModelEffectUtil.GetPrevPathByPath("a/b/_fx") == "a/b" and ModelEffectUtil.GetPrevPathByPath("a") == "a")
assert(ModelEffectUtil.GetNodeByPath(root, "a/b", true) == a)
assert(ModelEffectUtil.GetNodeByPath(root, "a", true) == root, "no leaf left: the node itself")
assert(ModelEffectUtil.FindChildByName(root, "b") == nil and ModelEffectUtil.FindChildByName(a, "b") == b)

-- The skeleton id: from the bones' paths, whatever the model's own name.
local function model(name, withBones)
    local m = child(nil, name)
    local hip = child(m, "hip")
    local knee = child(hip, "knee")
    local skin = child(m, "mesh"):AddComponent(Engine.SkinnedMeshRenderer)
    if withBones then
        skin.bones[1] = hip.transform
        skin.bones[2] = knee.transform
    end
    return m
end
local one, two = model("one", true), model("two", true)
local id = ModelEffectUtil.GetSkeletonUID(one)
assert(id ~= -1 and id == ModelEffectUtil.GetSkeletonUID(two))
local empty = (5381 + 5381 * 1566083941) & 0xFFFFFFFF
if empty >= 0x80000000 then empty = empty - 0x100000000 end
assert(ModelEffectUtil.GetSkeletonUID(model("bare", false)) == empty)
local deep = child(nil, "deep")
child(child(deep, "body"), "mesh"):AddComponent(Engine.SkinnedMeshRenderer)
assert(ModelEffectUtil.GetSkeletonUID(deep) == -1, "only a direct child counts")

-- A copy takes the source's pose and name.
a.transform.localPosition = Engine.Vector3(1, 2, 3)
local copy = ModelEffectUtil.CopyNode(a, nil)
assert(copy.name == "a" and copy.transform.localPosition == Engine.Vector3(1, 2, 3))
