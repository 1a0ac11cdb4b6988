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
local Stage = require("demo.Stage")
local node = Stage.Build()
require("demo.PostStep").Install()
require("demo.Skill").Start(CameraManager.instance.sceneCamera.node)
node:AddComponent(LuaBehaviour):SetTable(spinner)

Dispatcher.Instance:AddListener(SPIN_DONE, function(m)
    Demo.log("message %s", m:ToString())
end)

-- A routine written in Lua, and a hot patch of a framework method.
local runner = node:AddComponent(RoutineRunner)
require("demo.Sign").Show(runner)
require("demo.Tower").Show()
require("demo.Materials").Show(runner)
require("demo.Crowd").Show(runner)

-- Tap to walk round a wall while an NPC wanders its route.
local Walk = require("demo.Walk")
local rig = CameraManager.instance
rig.sceneCameraMover.position = Engine.Vector3(0, 8, -8)
rig.sceneCameraMover:LookAt(Engine.Vector3(0, 0, 0))
local camera = rig.sceneCamera.node
node.transform.position = Engine.Vector3(0, 0, 9) -- the ring stands behind the walking floor
local hero = Walk.Build(Stage.Cube(), runner)
require("demo.Map").Build(hero)
local Ui = require("demo.Ui")
Ui.Update(runner, function()
    Ui.HeadPlates(runner, { { name = "英雄", node = hero }, { name = "村民", node = Engine.Node.Find("NpcRoute").transform:GetChild(0).node } })
    Ui.CharacterPanel(runner, hero)
end)
runner:StartRoutine(Engine.ScriptRoutine(function()
    coroutine.yield(nil)
    local release = Walk.TapAt(camera:GetComponent(Engine.Camera), Engine.Vector3(3, 0, -3))
    coroutine.yield(nil)
    release()
    coroutine.yield(2)
    local npc = Engine.Node.Find("NpcRoute").transform:GetChild(0)
    Demo.log("npc at (%.1f, %.1f), active %s", npc.position.x, npc.position.z, tostring(npc.node.activeInHierarchy))
end))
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
