-- The demo game: a short tour played as scenes, one after another (see demo.Director).
-- Headless, it plays itself and saves a picture of each scene into the data folder's shots/.
require("demo.PostStep").Install()

local scenes = {}
for _, name in ipairs({ "Update", "Map", "Walk", "Crowd", "Skill", "Cutscene", "Panel" }) do
    scenes[#scenes + 1] = require("demo.scenes." .. name)
end
require("demo.Director").Run(scenes)
