-- The update screen: the game's first scene fetches what the download host offers behind a
-- progress bar; once it has ended the game restarts in place to take it up.
local Stage = require("demo.Stage")
local V = Engine.Vector3

return {
    name = "update",
    seconds = 1,
    restart = true,
    Build = function(scene)
        Stage.Daylight()
        Stage.Frame(V(0, 6, -9), V(0, 0, 0))
        scene.busy = true
        require("demo.Ui").Update(scene.runner, function() scene.busy = false end)
    end,
}
