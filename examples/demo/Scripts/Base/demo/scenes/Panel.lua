-- The character panel: the hero stands on the map with its head plate, and a figure of it
-- turns inside the panel at the top right.
local Stage = require("demo.Stage")
local Map = require("demo.Map")
local Ui = require("demo.Ui")
local V = Engine.Vector3

return {
    name = "panel",
    seconds = 2,
    Build = function(scene)
        Stage.Daylight()
        Map.Grass(V(1.5, 0, 1), 140, 1.1)
        local gold = Engine.Color(0.95, 0.8, 0.2, 1)
        local hero = Stage.Block("Hero", gold, V(-0.5, 0.4, 0), V(0.5, 0.8, 0.5))
        Stage.Frame(V(-1.5, 2.5, -5), V(0.2, 0.5, 0.5))
        scene.removePlates = Ui.HeadPlates(scene.runner, { { name = "英雄", node = hero } })
        scene.panel = Ui.CharacterPanel(scene.runner, gold)
    end,
    Leave = function(scene)
        scene.removePlates()
        scene.panel:Dispose()
    end,
}
