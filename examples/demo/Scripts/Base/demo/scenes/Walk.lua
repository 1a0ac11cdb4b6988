-- Tap to walk on the map: the hero walks round a wall to where the player tapped while an NPC
-- wanders its route, each under a head plate; the wall fades while it hides the hero and the
-- grass bends away from it.
local Stage = require("demo.Stage")
local Walk = require("demo.Walk")
local Map = require("demo.Map")
local Ui = require("demo.Ui")
local V = Engine.Vector3

-- The middle of the map's walking ground, which a wall crosses.
local AT = V(0, 0, -12)

return {
    name = "walk",
    seconds = 3,
    Build = function(scene)
        Stage.Sunlight()
        scene.camera = Stage.Frame(AT + V(6, 7, -6.5), AT + V(0.5, 0, 0))
        scene.hero = Walk.Build(Stage.cube, scene.runner, AT)
        scene.release = Map.Load(function(map) Map.Occluder(Map.Part(map, "Wall"), scene.hero) end)
        Map.Grass(AT + V(2.5, 0, -2.5), 120, 0.9)
        local npc = Engine.Node.Find("NpcRoute").transform:GetChild(0).node
        scene.removePlates = Ui.HeadPlates(scene.runner, { { name = "英雄", node = scene.hero },
                                                           { name = "村民", node = npc } })
    end,
    Play = function(scene)
        coroutine.yield(0.3)
        local release = Walk.TapAt(scene.camera, AT + V(3, 0, -3))
        coroutine.yield(nil)
        release()
    end,
    Leave = function(scene)
        scene.release()
        scene.removePlates()
        ApplicationUtil.GetSceneInputManager():ClearAllCallbacks()
    end,
}
