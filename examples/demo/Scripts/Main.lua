-- The demo game: a short tour played as scenes, one after another (see demo.Director).
-- Headless, it plays itself and saves a picture of each scene into the data folder's shots/.
-- After the update scene's restart these scripts run again on a fresh VM, the downloaded ones
-- when the update brought new scripts, and the tour goes on where it stopped.
require("demo.Fixes")
local Director = require("demo.Director")
require("demo.PostStep").Install()
require("demo.Ui").Version()

local scenes = {}
for _, name in ipairs({ "Update", "Map", "Walk", "Crowd", "Skill", "Cutscene", "Panel" }) do
    scenes[#scenes + 1] = require("demo.scenes." .. name)
end
Director.Run(scenes, Director.Resume())
