-- Tables bound to nodes: life-cycle order, per-frame forwarders only for defined functions,
-- unbinding, LuaNode calls over active subtrees, LuaUnitObject look-ups and the data cache.
local log = {}
local function rec(s) log[#log + 1] = s end

local node = Engine.Node("unit")
local b = node:AddComponent(LuaBehaviour)
local t = {
    newWith = function(self) rec("newWith") assert(self.owner == b and self.node == node) end,
    awake = function() rec("awake") end,
    start = function() rec("start") end,
    onEnable = function() rec("onEnable") end,
    onDisable = function() rec("onDisable") end,
    update = function(self) rec("update") end,
    delWith = function() rec("delWith") end,
}
b:SetTable(t)
assert(b.LuaInstance == t)
assert(#node:GetComponents(LuaBehaviourUpdateAssistant) == 1)
assert(node:GetComponent(LuaBehaviourLateUpdateAssistant) == nil)
frames(2)
assert(table.concat(log, ",") == "newWith,start,update,update", table.concat(log, ","))

-- disabling stops the per-frame function; enabling resumes it before onEnable runs
log = {}
b.enabled = false
frames(1)
b.enabled = true
frames(1)
assert(table.concat(log, ",") == "onDisable,onEnable,update", table.concat(log, ","))

-- binding another table unbinds the old one: delWith, owner and node become false
log = {}
b:SetTable({ newWith = function() rec("newWith2") end })
assert(table.concat(log, ",") == "delWith,newWith2", table.concat(log, ","))
assert(t.owner == false and t.node == false)
frames(1)
assert(#node:GetComponents(LuaBehaviourUpdateAssistant) == 0)
b:SetTable(nil)
assert(b.LuaInstance == nil)

-- LuaNode: the caller and its active descendants, not those under an inactive child
local calls = {}
local root = Engine.Node("root")
local a = Engine.Node("a")
local off = Engine.Node("off")
local under = Engine.Node("under")
a.transform:SetParent(root.transform)
off.transform:SetParent(root.transform)
under.transform:SetParent(off.transform)
off:SetActive(false)
for _, n in ipairs({ root, a, under }) do
    LuaNode.SetupLuaNode(n, { hi = function() calls[#calls + 1] = n.name end })
end
LuaNode.SetupLuaNode(root, { hi = function() calls[#calls + 1] = "replaced" end })
root:GetComponent(LuaNode):CallRecursive("hi")
assert(table.concat(calls, ",") == "root,a", table.concat(calls, ","))

-- LuaUnitObject finds the later of two nodes of one name, inactive ones too
local body1 = Engine.Node("Body")
body1.transform:SetParent(a.transform)
local body2 = Engine.Node("Body")
body2.transform:SetParent(under.transform)
local u = root:AddComponent(LuaUnitObject)
local ok = pcall(u.FindInnerNode, u, "Body")
assert(not ok, "FindInnerNode before Init must fail")
u:Init()
assert(u:FindInnerNode("Body") == body2)
assert(u:FindInnerNode("nothing") == nil)

-- the data cache
LuaDataCache.SetValueByKey("k", "v")
assert(LuaDataCache.GetValueByKey("k") == "v")
LuaDataCache.RemoveValueByKey("k")
assert(LuaDataCache.GetValueByKey("k") == nil)

-- destroying calls onDestroy and unbinds
log = {}
local n2 = Engine.Node("n2")
local b2 = n2:AddComponent(LuaBehaviour)
local t2 = { onDestroy = function() rec("onDestroy") end, delWith = function() rec("delWith") end }
b2:SetTable(t2)
Engine.Object.Destroy(n2)
frames(1)
assert(table.concat(log, ",") == "onDestroy,delWith", table.concat(log, ","))
assert(t2.owner == false)
