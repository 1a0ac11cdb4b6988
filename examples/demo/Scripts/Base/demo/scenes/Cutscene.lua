-- A cutscene: the camera closes in on a row of statues showing the model effects, one of them
-- fading as a cutscene actor does; a line of dialogue, then a quick-time event slows time.
local Stage = require("demo.Stage")
local PostStep = require("demo.PostStep")
local V = Engine.Vector3

return {
    name = "cutscene",
    seconds = 2.5,
    Build = function(scene)
        Stage.Daylight()
        local actor = require("demo.Materials").Show(scene.runner, V(0, 1.2, 2))
        scene.stop = require("demo.Cutscene").Play(actor)
        PostStep.SetVignette(0.6)
        Stage.Frame(V(0, 2.2, -5), V(0, 1.1, 2))
    end,
    Leave = function(scene)
        scene.stop()
        PostStep.SetVignette(0.3)
    end,
}
