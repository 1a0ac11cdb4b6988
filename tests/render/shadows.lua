-- Both shadow levels: a box standing on a lit ground throws its shadow on the side away from
-- the light; the scene level is drawn again only after the rig moved, and whole texels keep
-- its edges still while the rig moves under a fixed view.
-- A closed box of five squares (no bottom), its faces outwards.
local function box(x, y, z, sx, sy, sz)
    local root = Engine.Node("box")
    root.transform.position = Engine.Vector3(x, y, z)
    local faces = {
        { Engine.Vector3(0, 0, -sz / 2), Engine.Vector3(0, 0, 0), sx, sy },
        { Engine.Vector3(0, 0, sz / 2), Engine.Vector3(0, 180, 0), sx, sy },
        { Engine.Vector3(-sx / 2, 0, 0), Engine.Vector3(0, 90, 0), sz, sy },
        { Engine.Vector3(sx / 2, 0, 0), Engine.Vector3(0, -90, 0), sz, sy },
        { Engine.Vector3(0, sy / 2, 0), Engine.Vector3(90, 0, 0), sx, sz },
    }
    for _, f in ipairs(faces) do
        local node = quad(Engine.Color(0.8, 0.8, 0.8, 1), 0, 0, 0, 1, "QV/Lit")
        node.transform:SetParent(root.transform, false)
        node.transform.localPosition = f[1]
        node.transform.localEulerAngles = f[2]
        node.transform.localScale = Engine.Vector3(f[3], f[4], 1)
    end
    return root
end

scenario(function()
    local root = Engine.Node("MapRoot"):AddComponent(MapRootInfo)
    -- The light comes from -x, 45 degrees up: shadows fall towards +x.
    root.shadowAngle, root.shadowDirection = 45, 90
    root.worldLightAngle = 90
    root:Apply()
    groundPlane("QV/SceneLit", 0, 40)
    box(0, 1, 0, 1, 2, 1)
    rig.sceneCameraHolder.localPosition = Engine.Vector3(0, 8, -8)
    rig.sceneCameraHolder.localEulerAngles = Engine.Vector3(45, 0, 0)

    local shadows = ShadowManager.instance
    shadows:EnableCascadeLevel2(true)
    check(not shadows.inited and not shadows.isL2Enabled, "level 2 before any map: nothing yet")
    shadows:EnableCascadeLevel2(false)
    shadows:OnSceneLoaded(root, false)
    local away, toward = Engine.Vector3(1.1, 0, 0), Engine.Vector3(-1.1, 0, 0)
    frames(2)
    local bare = brightness(away)
    check(near(bare, brightness(toward), 0.05), "no shadow before any level is on")

    shadows:EnableCascadeLevel1(true)
    frames(3)
    check(Engine.Shader.IsKeywordEnabled("____QV_SHADOW_OFF") == false, "level 1 on")
    check(shadows.shadowMapL1.name == "RenderTexture_ShadowMapL1", "level-1 target")
    check(near(rig.shadowCameraRotationL1.localPosition.z, 4.05, 1e-4), "the level-1 offset")
    check(near(rig.shadowCameraRotationL1.localEulerAngles.x, 55, 0.01) and
          near(rig.shadowCameraRotationL2.localEulerAngles.x, 45, 0.01), "level 1 pitch clamped")
    check(brightness(away) < 0.75 * brightness(toward), "level 1: shadow away from the light",
          brightness(away), brightness(toward))
    check(near(brightness(toward), bare, 0.05), "level 1: the lit side stays lit")

    shadows:EnableCascadeLevel1(false)
    shadows:EnableCascadeLevel2(true)
    frames(3)
    check(Engine.Shader.IsKeywordEnabled("____QV_SHADOW_OFF"), "level 1 off")
    check(Engine.Shader.IsKeywordEnabled("_QV_SHADOW_SCENE"), "level 2 on")
    check(shadows.shadowMapL1 == nil and shadows.shadowMapL2 ~= nil, "targets follow the levels")
    check(brightness(away) < 0.75 * brightness(toward), "level 2: shadow away from the light",
          brightness(away), brightness(toward))

    -- Standing still: level 2 is not drawn again.
    local renders = Engine.Graphics.cameraRenders
    frames(1)
    local perFrame = Engine.Graphics.cameraRenders - renders
    check(not rig.shadowCameraL2b.enabled and not rig.shadowCameraL2a.enabled, "no redraw at rest")
    rig.sceneCameraMover.position = Engine.Vector3(0.1, 0, 0)
    frames(1)
    check(not rig.shadowCameraL2b.enabled, "a move below the close-fit distance is not enough")
    rig.sceneCameraMover.position = Engine.Vector3(0.4, 0, 0)
    renders = Engine.Graphics.cameraRenders
    frames(1)
    check(Engine.Graphics.cameraRenders - renders == perFrame + 2, "drawn again after the move",
          Engine.Graphics.cameraRenders - renders, perFrame)

    -- Coarse texels under a view that stays put: the map moves by whole texels only.
    rig:HangCameras(nil)
    rig.sceneCamera.transform.position = Engine.Vector3(0, 8, -8)
    rig.sceneCamera.transform.eulerAngles = Engine.Vector3(45, 0, 0)
    rig.sceneCameraMover.position = Engine.Vector3(0, 0, 0)
    shadows:SetShadowMapResolutionL2(64)
    frames(2)
    local before = grab()
    for _, x in ipairs({ 0.37, 0.81, 1.29 }) do
        rig.sceneCameraMover.position = Engine.Vector3(x, 0, 0.23 * x)
        frames(2)
        check(difference(before, grab()) < 0.02, "no shimmer after a move of", x,
              difference(before, grab()))
    end
    rig:UnhangCameras()

    -- Cleared while paused: the targets go, the keywords reset, the action leaves the camera.
    shadows:Pause()
    frames(1)
    ShadowManager.Clear()
    check(not Engine.Shader.IsKeywordEnabled("_QV_SHADOW_SCENE"), "keywords reset")
    check(rig.shadowCameraL2b.targetTexture == nil, "targets released")
    check(rig.shadowCameraL2b.node:GetComponent(CameraTargetStoreAction).custom == nil,
          "no action left on the camera")
    check(ShadowManager.instance ~= shadows and not ShadowManager.instance.inited, "fresh manager")
end)
