-- Effect quality levels: name suffixes, the registry and its limit, upgrading by merging a
-- richer template, demoting, the self-contained switch, and level packs.
local cases = {
    { "Fire_L03", 3 }, { "Fire_L", -1 }, { "Fire_Lx", -1 }, { "A_L1_L2", 2 }, { "Fire_L-1", -1 },
    { "Fire", -1 }, { "X_L 7 ", 7 },
}
for _, c in ipairs(cases) do
    assert(EffectUtil.GetEffectLevel(Engine.Node(c[1])) == c[2], c[1])
end
assert(EffectUtil.GetEffectLevel(nil) == -1)
for _, c in ipairs({ { "Fire_L03", 5, "Fire_L05" }, { "Fire", 5, "Fire_L05" }, { "Fire_Lx", 5, "Fire_Lx_L05" },
    { "Fire", 123, "Fire_L123" }, { "Fire", -1, "Fire_L-01" } }) do
    local n = Engine.Node(c[1])
    EffectUtil.SetEffectLevel(n, c[2])
    assert(n.name == c[3], n.name)
end

-- The limit level: a change calls the listeners, the same value does not.
local heard = {}
local function listen(v) heard[#heard + 1] = v end
EffectManager.instance.levelChangedCallback:Add(listen)
EffectManager.instance.limitLevel = 10
EffectManager.instance.limitLevel = 3
EffectManager.instance.limitLevel = 99
assert(#heard == 2 and heard[1] == 3 and heard[2] == 99)
EffectManager.instance.levelChangedCallback:Remove(listen)
assert(EffectManager.instance:GetAllFxList() == nil, "no registry before the first controller")

-- An effect with a node per level 1..5; the instance holds levels 1 and 2 only.
local function effect(name, upTo)
    local root = Engine.Node(name)
    local ctl = root:AddComponent(EffectLevelController)
    ctl.level = upTo
    for lv = 1, upTo do
        local n = Engine.Node("part" .. lv)
        n.transform:SetParent(root.transform, false)
        local info = EffectLevelController.EffectLevelInfo()
        info.node, info.level = n, lv
        ctl.nodeList[#ctl.nodeList + 1] = info
    end
    return root, ctl
end
local function shown(root)
    local count = 0
    for i = 0, root.transform.childCount - 1 do
        if root.transform:GetChild(i).node.activeSelf then count = count + 1 end
    end
    return count
end
local template, tctl = effect("fx", 5)
template:SetActive(false)
local inst, ctl = effect("fx", 2)
frames(1)
assert(EffectManager.instance:IsContains(ctl) and not EffectManager.instance:IsContains(tctl))

ctl:Change(12, template)  -- clamps to 10 and merges everything the template has
assert(ctl.level == 10 and shown(inst) == 5 and #ctl.nodeList == 5)
assert(ctl.nodeList[5].node.name == "part5" and ctl.nodeList[5].node.transform.parent == inst.transform)
ctl:Demote(2)
assert(ctl.level == 2 and shown(inst) == 2, "lower levels show fewer nodes")
ctl:Demote(1)
assert(shown(inst) == 1 and #ctl.nodeList == 5)
ctl:Change(3, nil)
assert(ctl.level == 1, "no template, no upgrade")
ctl:Upgrade(5, template)
assert(ctl.level == 5 and shown(inst) == 5)
assert(ctl:FixLevel(0) == 1 and ctl:FixLevel(11) == 10)

-- Sorting: by level, then path; entries whose node is gone go last in their level.
local a, b = Engine.Node("b"), Engine.Node("a")
a.transform:SetParent(inst.transform, false); b.transform:SetParent(inst.transform, false)
local function entry(n, lv) local e = EffectLevelController.EffectLevelInfo(); e.node, e.level = n, lv; return e end
ctl.nodeList = { entry(nil, 2), entry(a, 2), entry(b, 2), entry(inst.transform:GetChild(0).node, 1) }
ctl:SortList()
assert(ctl.nodeList[1].level == 1 and ctl.nodeList[2].node == b and ctl.nodeList[3].node == a and ctl.nodeList[4].node == nil)

local list = EffectManager.instance:GetAllFxList()
assert(#list == 1 and list[1] == ctl)
EffectManager.instance:ClearFx(false, false)
assert(#EffectManager.instance:GetAllFxList() == 0 and ctl.node ~= nil)

-- The self-contained switch: a level chosen before the first run is kept.
local whole = Engine.Node("whole")
local sw = whole:AddComponent(EffectLevelControllerNew)
sw.maxLevel = 3
for lv = 1, 3 do
    local n = Engine.Node("n" .. lv)
    n.transform:SetParent(whole.transform, false)
    local e = EffectLevelControllerNew.EffectLevelInfo()
    e.node, e.level, e.actived = n, lv, true
    sw.nodeList[lv] = e
end
sw:Change(0)
assert(sw.currentLevel == 1 and shown(whole) == 1)
frames(1)
assert(sw.currentLevel == 1 and shown(whole) == 1, "kept over the first run")
sw:Change(7)
assert(sw.currentLevel == 3 and shown(whole) == 3)

-- Level packs go under their listed parents and come off above a limit.
local host = Engine.Node("host")
local mount = Engine.Node("mount"); mount.transform:SetParent(host.transform, false)
local pc = host:AddComponent(EffectController)
local function pack(name, children)
    local p = Engine.Node(name)
    for _, c in ipairs(children) do Engine.Node(c).transform:SetParent(p.transform, false) end
    return p
end
local m1, m2, m3 = EffectMetadata(), EffectMetadata(), EffectMetadata()
m1.level, m1.effectList = 1, { "mount/spark" }
m2.level, m2.effectList = 2, { "glow", "missing/x" }
m3.level, m3.effectList = 3, { "mount/smoke" }
pc.metadataList = { m1, m2, m3 }
pc:SetupPacks({ pack("P_L01", { "spark" }), pack("P_L02", { "glow", "x" }), pack("P_L02", { "smoke" }) })
assert(host.transform:Find("mount/spark") and host.transform:Find("glow"))
assert(not host.transform:Find("mount/smoke"), "a pack whose suffix differs from its level is skipped")
assert(host.transform:Find("glow").node.name == "glow", "no (Clone)")
pc:UninstallPack(1)
frames(1)
assert(host.transform:Find("mount/spark") and not host.transform:Find("glow"))
assert(pc:GetParentPath("a/b/c") == "a/b" and pc:GetParentPath("c") == "")
