-- Lua routines on a component, and events held by an object.
local node = Engine.Node("r")
local s = node:AddComponent(SampleComponent)
local log = {}
local other = Engine.ScriptRoutine(function()
    coroutine.yield()
    log[#log + 1] = "other"
end)
local r = s:StartRoutine(Engine.ScriptRoutine(function()
    log[#log + 1] = "first"            -- runs inside StartRoutine
    coroutine.yield()                  -- a frame
    log[#log + 1] = "frame"
    coroutine.yield(0.1)               -- scaled seconds
    log[#log + 1] = "seconds"
    coroutine.yield(s:StartRoutine(other))
    log[#log + 1] = "after other"
    coroutine.yield("EndOfFrame")
    log[#log + 1] = "end"
end))
assert(table.concat(log, ",") == "first")
assert(not r.isDone)
frames(1)
assert(table.concat(log, ",") == "first,frame", table.concat(log, ","))
frames(10, 0.02)
assert(table.concat(log, ",") == "first,frame,seconds,other,after other,end", table.concat(log, ","))
assert(r.isDone)

-- a routine is stopped by handle, and an error ends only that routine
local ticks = 0
local loop = s:StartRoutine(Engine.ScriptRoutine(function() while true do ticks = ticks + 1 coroutine.yield() end end))
local bad = s:StartRoutine(Engine.ScriptRoutine(function() coroutine.yield() error("boom") end))
frames(2)
s:StopRoutine(loop)
local at = ticks
frames(2)
assert(ticks == at and loop.isDone and bad.isDone)

-- routines die with their component
local forever = s:StartRoutine(Engine.ScriptRoutine(function() while true do coroutine.yield() end end))
Engine.Object.Destroy(s)
frames(1)
assert(forever.isDone)

-- an event field: add, remove by the same function, count
local t = Engine.Node("e"):AddComponent(SampleComponent)
local seen = {}
local function h(n) seen[#seen + 1] = n end
t.onBump:Add(h)
t.onBump:Add(function(n) seen[#seen + 1] = -n end)
assert(t.onBump:Count() == 2)
t:Bump()
t.onBump:Remove(h)
t:Bump()
assert(table.concat(seen, ",") == "1,-1,-2", table.concat(seen, ","))
local ok = pcall(function() t.onBump = h end)
assert(not ok, "an event cannot be replaced")
