-- The map, loaded from its bundle when the game asks for it: the ground in daylight with its
-- shadows, a pond that mirrors the tower, a patch of grass and the sign from the demo bundle,
-- turning on a behaviour written in Lua.
local Stage = require("demo.Stage")
local Map = require("demo.Map")
local V = Engine.Vector3

-- A behaviour written in Lua, bound to a node: it turns the node slowly.
local turner = {
    update = function(self)
        self.node.transform:Rotate(V(0, 30 * Engine.Time.deltaTime, 0))
    end,
}

return {
    name = "map",
    seconds = 2.5,
    Build = function(scene)
        Stage.Sunlight()
        scene.release = Map.Load()
        Map.Grass(V(-2.8, 0, -0.5), 260, 1.5)
        require("demo.Sign").Show(scene.runner, function(sign)
            sign.transform.position = V(-1.2, 1.4, 1.5)
            sign:AddComponent(LuaBehaviour):SetTable(turner)
        end)
        Stage.Frame(V(0, 3.4, -5.5), V(0, 0.7, 1.5))
    end,
    Leave = function(scene)
        scene.release()
    end,
}
