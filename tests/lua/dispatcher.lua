-- Messages carry any Lua value: numbers, text, objects and tables keep their identity.
local t = { x = 1 }
local n = Engine.Node("sender")
local got
local function listener(m) got = m end
Dispatcher.Instance:AddListener(7, listener)
Dispatcher.Instance:SendMessage(7, { 1, "a", t, n, 2.5 })
assert(got and got.Type == 7)
local p = got.Params
assert(p[1] == 1 and p[2] == "a" and p[3] == t and p[4] == n and p[5] == 2.5)
assert(got:ToString() == "7 [ null ]  [ 1 , a , " .. tostring(t) .. " , sender , 2.5 ] ", got:ToString())
local m = Message(4, n, { 1, 2 })
assert(m.Sender == n and m:Clone().Sender == n)
Dispatcher.Instance:RemoveListener(7, listener)
got = nil
Dispatcher.Instance:SendMessage(7, {})
assert(got == nil)
