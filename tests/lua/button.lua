-- Click listeners added through ButtonExtensions all run, in order, while the button can be clicked.
local b = Engine.Node("b"):AddComponent(Engine.Button)
local log = {}
ButtonExtensions.SetClickFunc(b, function() log[#log + 1] = "one" end)
ButtonExtensions.SetClickFunc(b, function() log[#log + 1] = "two" end)
assert(b:Click())
b.interactable = false
assert(not b:Click())
b.interactable = true
b.node:SetActive(false)
assert(not b:Click())
assert(table.concat(log, ",") == "one,two", table.concat(log, ","))
assert(not pcall(ButtonExtensions.SetClickFunc, nil, function() end))
