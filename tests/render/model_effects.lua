-- Two models share one material asset on the model shaders. Every material effect, the dye and
-- the cutscene fade change the picture of one of them while on, leave its twin exactly as it
-- was, and leave the first as it was once off.
scenario(function()
    local cam = rig.sceneCamera
    quad(Engine.Color(0, 0, 1, 1), 0, 0, 9, 12)  -- a blue wall behind, for what lets it through
    -- The colour comes from the texture: the fade tints with white, as the material colour is.
    local orange = Engine.Texture2D(1, 1)
    orange:SetPixel(0, 0, Engine.Color(0.9, 0.6, 0.3, 1))
    orange:Apply()
    local function model(shaderName, x)
        local asset = Engine.Material(ShaderManager.Get(shaderName))
        asset.name = "1001_body"
        asset.mainTexture = orange
        local node = quad(Engine.Color(1, 1, 1, 1), x, 0, 5, 1.6)
        node.name = "1001_hero"
        local r = node:GetComponent(Engine.MeshRenderer)
        r.sharedMaterial = asset
        return node, r, asset
    end
    -- The mean colour over a 7 x 7 grid inside the model's square.
    local function look(node)
        local c = node.transform.position
        local sum = { r = 0, g = 0, b = 0 }
        for j = -3, 3 do
            for i = -3, 3 do
                local p = cam:WorldToScreenPoint(Engine.Vector3(c.x + i * 0.2, c.y + j * 0.2, c.z))
                local px = pixel(math.floor(p.x), math.floor(p.y))
                sum.r, sum.g, sum.b = sum.r + px.r, sum.g + px.g, sum.b + px.b
            end
        end
        return { r = sum.r / 49, g = sum.g / 49, b = sum.b / 49 }
    end
    local function diff(a, b)
        return math.max(math.abs(a.r - b.r), math.abs(a.g - b.g), math.abs(a.b - b.b))
    end

    for _, shaderName in ipairs({ "QV/ModelBase", "QV/ModelHair" }) do
        local one, oneRenderer, asset = model(shaderName, -1.4)
        local twin, twinRenderer = model(shaderName, 1.4)
        twinRenderer.sharedMaterial = asset
        local fx = one:AddComponent(ModelShaderEffect)
        fx.renderers = { oneRenderer }
        local twinFx = twin:AddComponent(ModelShaderEffect)
        twinFx.renderers = { twinRenderer }
        frames(2)
        local plain, twinPlain = look(one), look(twin)
        check(plain.r > 0.3 and plain.r > plain.b + 0.1, shaderName, "the model is lit in its colour",
              plain.r, plain.g, plain.b)

        local mask = Engine.Texture2D(1, 1)
        mask:SetPixel(0, 0, Engine.Color(1, 0, 0, 1))
        mask:Apply()
        local none, white = Engine.Vector3(0, 0, 0), Engine.Color(1, 1, 1, 1)
        local effects = {
            { "alpha", function() fx:SetAlpha(0.4, false) end, function() fx:ResetColor() end },
            { "tint", function() fx:SetColor(Engine.Color(0.2, 1, 0.2, 1), false) end,
              function() fx:ResetColor() end },
            { "gray", function() fx:SetGray(true) end, function() fx:SetGray(false) end },
            { "stone", function() fx:SetStone(true) end, function() fx:SetStone(false) end },
            { "flow", function() fx:SetFlow(true) end, function() fx:SetFlow(false) end },
            { "rim", function()
                fx:StartRim(Engine.Color(0, 0, 1, 1), Engine.Color(0, 0.5, 0, 1),
                            Engine.Color(1, 0.2, 0.2, 1), Engine.Vector4(2, 1, 1, 0))
            end, function() fx:StopRim() end },
            { "highlight", function() fx:SetHighLight(true, Engine.Vector2(1.4, 1), white) end,
              function() fx:SetHighLight(false, Engine.Vector2(0, 0), white) end },
            { "dissolve", function() fx:StartDissolve(2, 0.6) end, function()
                fx:StopDissolve()
            end },
            { "directional dissolve", function()
                fx:StartDirDissolve(one.transform.position, Engine.Vector3(0, 1, 0), 0,
                                    Engine.Vector4(1, 1, 0, 1), Engine.Vector4(0.1, 0, 1, 1), nil,
                                    Engine.Vector4(1, 1, 0, 0))
            end, function() fx:StopDirDissolve() end },
            { "dye", function()
                local m = fx.materials[1]
                m:SetTexture("_DyeMaskTex", mask)
                HSB2ColorMatrix.SetMaterialUniforms(m, Engine.Vector3(0.6, 0.2, 0), none, none,
                                                    white, white, white)
            end, function() fx.materials[1]:SetTexture("_DyeMaskTex", nil) end },
        }
        for _, e in ipairs(effects) do
            e[2]()
            frames(2)
            local on, twinOn = look(one), look(twin)
            check(diff(on, plain) > 0.08, shaderName, e[1], "changes the model", diff(on, plain))
            check(diff(twinOn, twinPlain) < 0.004, shaderName, e[1], "leaves the twin alone")
            e[3]()
            frames(2)
            check(diff(look(one), plain) < 0.02, shaderName, e[1], "off again",
                  diff(look(one), plain))
        end
        check(asset:GetFloat("_BriefVariants") == 0 and #asset.shaderKeywords == 0,
              "the shared asset never took an effect")

        -- The cutscene fade lets the wall through, in steps.
        local ctl = one:AddComponent(TimelineModelEffectControl)
        ctl.ModelShaderEffect = fx
        frames(2)
        check(diff(look(one), plain) < 0.02, shaderName, "fade at 1 shows the model as it was")
        ctl.transparency = 0.3
        frames(2)
        local faded = look(one)
        check(faded.b > plain.b + 0.2 and faded.r < plain.r - 0.2, shaderName, "faded to the wall",
              faded.r, faded.b)
        check(diff(look(twin), twinPlain) < 0.004, shaderName, "the twin does not fade")
        ctl.transparency = 1
        frames(2)
        check(diff(look(one), plain) < 0.02, shaderName, "back from the fade")
        -- A character display's lights: the main one on every model shader, the skin light on
        -- the base shader, the hair light on the hair shader.
        local display = Engine.Node("display"):AddComponent(PBRAttachment)
        local towards, grey = Engine.Vector3(0, 0, -1), Engine.Color(0.4, 0.4, 0.4, 1)
        display.mainLightDir, display.skinLightDir, display.hairLightDir = towards, towards, towards
        local own = shaderName == "QV/ModelBase" and "skinLightColor" or "hairLightColor"
        for _, light in ipairs({ "mainLightColor", own }) do
            display[light] = grey
            frames(2)
            check(look(one).r > plain.r + 0.15, shaderName, light, "lights the model")
            display[light] = Engine.Color(0, 0, 0, 1)
        end
        Engine.Object.Destroy(display.node)
        frames(2)
        check(diff(look(one), plain) < 0.02, shaderName, "the display's lights left black")
        Engine.Object.Destroy(one)
        Engine.Object.Destroy(twin)
        frames(1)
    end
end)
