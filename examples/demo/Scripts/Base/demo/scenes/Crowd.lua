-- A crowd of GPU-skinned creatures in the sun: rows stand, one row runs, and a leader attacks.
local Stage = require("demo.Stage")
local V = Engine.Vector3

return {
    name = "crowd",
    seconds = 2.5,
    Build = function(scene)
        Stage.Daylight()
        require("demo.Crowd").Show(scene.runner, V(0, 0, 1))
        Stage.Frame(V(0, 3.2, -6), V(0, 0.4, 0.5))
    end,
}
