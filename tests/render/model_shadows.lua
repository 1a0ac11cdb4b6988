-- The model shaders in the shadows: a character box drawn with "QV/ModelBase" casts on the map
-- at both levels (the characters' pass of level 2), and a model surface in a box's shadow
-- darkens at level 1 (level 2 draws the characters over the map's depth, so a character is
-- lit there by its own depth), while lit parts stay as bright as without shadows.
local function box(x, z, shader)
    local root = Engine.Node("box")
    root.transform.position = Engine.Vector3(x, 1, z)
    local faces = {
        { Engine.Vector3(0, 0, -0.5), Engine.Vector3(0, 0, 0) },
        { Engine.Vector3(0, 0, 0.5), Engine.Vector3(0, 180, 0) },
        { Engine.Vector3(-0.5, 0, 0), Engine.Vector3(0, 90, 0) },
        { Engine.Vector3(0.5, 0, 0), Engine.Vector3(0, -90, 0) },
        { Engine.Vector3(0, 1, 0), Engine.Vector3(90, 0, 0) },
    }
    for _, f in ipairs(faces) do
        local node = quad(Engine.Color(0.8, 0.8, 0.8, 1), 0, 0, 0, 1, shader)
        node.transform:SetParent(root.transform, false)
        node.transform.localPosition = f[1]
        node.transform.localEulerAngles = f[2]
        node.transform.localScale = Engine.Vector3(1, 2, 1)
    end
    return root
end

scenario(function()
    local root = Engine.Node("MapRoot"):AddComponent(MapRootInfo)
    root.shadowAngle, root.shadowDirection = 45, 90  -- shadows fall towards +x
    root.worldLightAngle = 90
    root:Apply()
    groundPlane("QV/SceneLit", -4, 8)   -- the map under the character
    groundPlane("QV/ModelBase", 4, 8)   -- a model surface under a map box
    box(-4, 0, "QV/ModelBase")
    box(4, 0, "QV/Lit")
    rig.sceneCameraHolder.localPosition = Engine.Vector3(0, 12, -10)
    rig.sceneCameraHolder.localEulerAngles = Engine.Vector3(50, 0, 0)
    local shadows = ShadowManager.instance
    shadows:OnSceneLoaded(root, false)
    local castAway, castToward = Engine.Vector3(-2.9, 0, 0), Engine.Vector3(-5.1, 0, 0)
    local recvAway, recvToward = Engine.Vector3(5.1, 0, 0), Engine.Vector3(2.9, 0, 0)
    frames(2)
    local bareCast, bareRecv = brightness(castAway), brightness(recvToward)

    for _, level in ipairs({ 1, 2 }) do
        shadows:EnableCascadeLevel1(level == 1)
        shadows:EnableCascadeLevel2(level == 2)
        frames(3)
        check(brightness(castAway) < 0.75 * brightness(castToward),
              "level " .. level .. ": the model box casts on the map",
              brightness(castAway), brightness(castToward))
        check(level == 2 or brightness(recvAway) < 0.75 * brightness(recvToward),
              "level 1: the model surface receives", brightness(recvAway), brightness(recvToward))
        check(near(brightness(castToward), bareCast, 0.05) and near(brightness(recvToward), bareRecv, 0.05),
              "level " .. level .. ": lit parts stay lit")
    end
    ShadowManager.Clear()
end)
