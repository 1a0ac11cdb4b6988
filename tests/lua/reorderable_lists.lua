-- A cutscene's record lists: the list operations on `array`, plain copies, and the live list
-- that the timeline helper gives Lua.
local function actor(name)
    local a = ActorData()
    a.actorName = name
    return a
end
local hero, npc = actor("hero"), actor("npc")
local list = TimelineData.ActorInfoList()
list:Add(hero)
list:Add(npc)
assert(list.Count == 2 and list.Length == 2 and not list.IsReadOnly)
assert(list:IndexOf(npc) == 1 and list:Contains(hero) and list:IndexOf(actor("x")) == -1)
list:Insert(0, npc)
assert(list:Get(0).actorName == "npc" and list:Get(1).actorName == "hero")
list:RemoveAt(0)
list:Set(1, actor("guard"))
assert(list:Get(1).actorName == "guard")
for _, bad in ipairs({ -1, 2 }) do
    assert(not pcall(list.Get, list, bad) and not pcall(list.RemoveAt, list, bad), bad)
end
assert(not pcall(list.Insert, list, 3, hero))

local live = TimelineHelper.Instance:LuaGetTimelineActorDataList(list)
assert(#live == 2 and live[1].actorName == "hero")
live[1].actorName = "changed"
assert(list:Get(0).actorName == "changed", "the live list is the list")
local clone = list:Clone()
clone[1].actorName = "copy"
assert(list:Get(0).actorName == "changed" and list:ToArray()[1].actorName == "changed")

assert(list:Remove(list:Get(1)) and not list:Remove(actor("nobody")) and list.Count == 1)
list:CopyFrom({ hero, npc, hero })
assert(list.Count == 3 and list:Get(2).actorName == "hero" and #live == 3)
local into = list:CopyTo({ actor("a"), actor("b"), actor("c"), actor("d") }, 1)
assert(#into == 4 and into[1].actorName == "a" and into[2].actorName == "hero" and into[4].actorName == "hero")
assert(not pcall(list.CopyTo, list, { actor("a") }, 0), "no room")
list:Clear()
assert(list.Count == 0 and #live == 0)
assert(TimelineHelper.Instance:LuaGetTimelineActorDataList(nil) == nil)
local cams = TimelineData.CamInfoList(8)
assert(cams.Count == 0)

local attr = ReorderableAttribute("actors", true, false, true, "actorName", "icon")
assert(attr.name == "actors" and attr.add and not attr.remove and attr.draggable)
assert(attr.sortable and not attr.paginate and attr.pageSize == 0 and attr.elementIconPath == "icon")
assert(ReorderableAttribute("a", "p", "o", "i").elementNameOverride == "o")
