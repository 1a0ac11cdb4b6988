-- A skill: the caster swings a burning hand, the camera shakes and the screen blurs radially.
-- The chain's radial blur is on only while the skill plays.
local Stage = require("demo.Stage")
local V = Engine.Vector3

return {
    name = "skill",
    seconds = 2,
    Build = function(scene)
        Stage.Daylight(24, Engine.Color(0.45, 0.5, 0.42, 1))
        Stage.Frame(V(0, 2.4, -5), V(0, 1.2, 0))
        scene.caster, scene.stop = require("demo.Skill").Cast(V(0, 1.5, 0))
        Stage.Block("CasterBody", Engine.Color(0.35, 0.4, 0.7, 1), V(0, 0.7, 0), V(0.6, 1.4, 0.4))
        Stage.Block("Rock", Engine.Color(0.55, 0.52, 0.5, 1), V(-2.2, 0.5, 1.5), V(1.2, 1, 1.2))
        Stage.Block("Rock", Engine.Color(0.5, 0.48, 0.46, 1), V(2.4, 0.35, 2), V(0.9, 0.7, 0.9))
        local post = PostProcessManager.instance
        post.isRadialBlurEnabled = true
        post:ApplyChange()
    end,
    Leave = function(scene)
        scene.stop()
        local post = PostProcessManager.instance
        post.isRadialBlurEnabled = false
        post:ApplyChange()
    end,
}
