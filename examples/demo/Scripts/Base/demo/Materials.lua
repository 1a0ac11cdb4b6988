-- A row of cubes on the model shader, all sharing one material asset: each shows one material
-- effect on its own copies, the last a dye, and one fades in and out as a cutscene actor would.
-- Every second the effects move one cube along, so each cube shows them all in turn.
local Stage = require("demo.Stage")
local Materials = {}

local white = Engine.Color(1, 1, 1, 1)
-- The dye mask: red marks region 1 (the whole cube here).
local mask = Engine.Texture2D(1, 1)
mask:SetPixel(0, 0, Engine.Color(1, 0, 0, 1))
mask:Apply()
local effects = {
    { "alpha", function(fx) fx:SetAlpha(0.4, false) end, function(fx) fx:ResetColor() end },
    { "gray", function(fx) fx:SetGray(true) end, function(fx) fx:SetGray(false) end },
    { "stone", function(fx) fx:SetStone(true) end, function(fx) fx:SetStone(false) end },
    { "rim", function(fx)
        fx:StartRim(Engine.Color(0.3, 0.6, 1, 1), Engine.Color(0, 0, 0, 1), white, Engine.Vector4(2, 1.5, 0, 0))
    end, function(fx) fx:StopRim() end },
    { "highlight", function(fx) fx:SetHighLight(true, Engine.Vector2(1.2, 1), white) end,
      function(fx) fx:SetHighLight(false, Engine.Vector2(0, 0), white) end },
    { "dissolve", function(fx) fx:StartDissolve(2, 0) end, function(fx) fx:StopDissolve() end },
    { "directional dissolve", function(fx)
        fx:StartDirDissolve(fx.node.transform.position - Engine.Vector3(0, 0.5, 0), Engine.Vector3(0, 1, 0), 0.8,
                            Engine.Vector4(1, 0.6, 0.1, 1), Engine.Vector4(0.08, 0.1, 1.5, 1), nil,
                            Engine.Vector4(1, 1, 0, 0))
    end, function(fx) fx:StopDirDissolve() end },
    { "dye", function(fx)
        local m = fx.materials[1]
        m:SetTexture("_DyeMaskTex", mask)
        HSB2ColorMatrix.SetMaterialUniforms(m, Engine.Vector3(0.5, 0.3, 0), Engine.Vector3(0, 0, 0),
                                            Engine.Vector3(0, 0, 0), white, white, white)
    end, function(fx) fx.materials[1]:SetTexture("_DyeMaskTex", nil) end },
}

-- The row is centred on pos; returns the fading actor.
function Materials.Show(runner, pos)
    local asset = Engine.Material(Engine.Shader.Find("QV/ModelBase"))
    asset.name = "1001_body"
    asset.color = Engine.Color(0.95, 0.7, 0.45, 1)
    local mesh = Stage.Cube()
    local row = Engine.Node("MaterialRow")
    row.transform.position = pos
    local models = {}
    for i = 1, #effects do
        local cube = Engine.Node("1001_cube" .. i)
        cube.transform:SetParent(row.transform)
        cube.transform.localPosition = Engine.Vector3((i - (#effects + 1) / 2) * 1.3, 0, 0)
        cube.transform.localRotation = Engine.Quaternion.Euler(20, 35, 0)
        cube:AddComponent(Engine.MeshFilter).sharedMesh = mesh
        local r = cube:AddComponent(Engine.MeshRenderer)
        r.sharedMaterial = asset
        local fx = cube:AddComponent(ModelShaderEffect)
        fx.renderers = { r }
        models[i] = fx
    end
    -- A cutscene actor beside the row, fading through its control's transparency.
    local actor = Engine.Node("1001_actor")
    actor.transform.position = pos + Engine.Vector3(0, 1.4, 0)
    actor:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    actor:AddComponent(Engine.MeshRenderer).sharedMaterial = asset
    local fade = actor:AddComponent(TimelineModelEffectControl)

    runner:StartRoutine(Engine.ScriptRoutine(function()
        local shift = 0
        while true do
            for i, fx in ipairs(models) do effects[(i + shift - 1) % #effects + 1][2](fx) end
            Demo.log("materials: cube 1 shows %s", effects[shift % #effects + 1][1])
            for _ = 1, 10 do
                coroutine.yield(0.1)
                fade.transparency = 0.5 + 0.5 * math.cos(Engine.Time.time * 2)
            end
            for i, fx in ipairs(models) do effects[(i + shift - 1) % #effects + 1][3](fx) end
            shift = shift + 1
        end
    end))
    return actor
end

return Materials
