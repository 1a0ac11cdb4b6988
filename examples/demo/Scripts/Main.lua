-- The demo game: each subsystem adds a scene of its own here.
Demo.log("Main: %d classes ready", (function()
    local n = 0
    for _, v in pairs(Engine) do if type(v) == "table" then n = n + 1 end end
    return n
end)())

-- A behaviour written in Lua, bound to a node: it spins the node and reports on the bus.
local SPIN_DONE = 1001
local spinner = {
    turns = 0,
    start = function(self) Demo.log("spinner starts on %s", self.node.name) end,
    update = function(self)
        self.node.transform:Rotate(Engine.Vector3(0, 45 * Engine.Time.deltaTime, 0))
        if self.node.transform.eulerAngles.y < 45 * Engine.Time.deltaTime then
            self.turns = self.turns + 1
            Dispatcher.Instance:SendMessage(SPIN_DONE, { self.turns })
        end
    end,
}
local node = require("demo.Stage").Build()
require("demo.Skill").Start(Engine.Node.Find("StageCamera"))
node:AddComponent(LuaBehaviour):SetTable(spinner)

Dispatcher.Instance:AddListener(SPIN_DONE, function(m)
    Demo.log("message %s", m:ToString())
end)

-- A routine written in Lua, and a hot patch of a framework method.
local runner = node:AddComponent(RoutineRunner)
require("demo.Sign").Show(runner)
runner:StartRoutine(Engine.ScriptRoutine(function()
    for i = 1, 3 do
        coroutine.yield(1)
        Demo.log("routine tick %d, md5 of 'qv' = %s", i, XStringTools.StringToMD5("qv"))
    end
    hotpatch(XStringTools, "StringToMD5", function(s) return "patched:" .. s end)
    Demo.log("after the patch: %s", XStringTools.StringToMD5("qv"))
    hotpatch(XStringTools, "StringToMD5", nil)
    coroutine.yield(2)
    Demo.log("done after %d turns", spinner.turns)
    Engine.Application.Quit()
end))
