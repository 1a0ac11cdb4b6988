-- The demo game: a short tour played as scenes, one after another (see demo.Director).
-- Headless, it plays itself and saves a picture of each scene into the data folder's shots/.
local Director = require("demo.Director")
require("demo.PostStep").Install()

local scenes = {}
for _, name in ipairs({ "Update", "Map", "Walk", "Crowd", "Skill", "Cutscene", "Panel" }) do
    scenes[#scenes + 1] = require("demo.scenes." .. name)
end

-- After the update's restart these scripts run again on a fresh VM; they patch a framework
-- method, as a fix shipped in an update would, and the tour goes on where it stopped.
local first = Director.Resume()
if first > 1 then
    Demo.log("restarted: md5 of 'qv' = %s", XStringTools.StringToMD5("qv"))
    hotpatch(XStringTools, "StringToMD5", function(s) return "patched:" .. s end)
    Demo.log("after the patch: md5 of 'qv' = %s", XStringTools.StringToMD5("qv"))
end
Director.Run(scenes, first)
