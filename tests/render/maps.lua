-- The map root's fog grows with distance on the lit scene shader, and the UI-scene camera
-- captures its own scene, upright, under the UI root's lighting while the main root's stays in
-- force for everything else.
scenario(function()
    local root = Engine.Node("MapRoot"):AddComponent(MapRootInfo)
    root.fog.enable = true
    root.fog.distanceStart, root.fog.distanceEnd, root.fog.distanceFogRate = 2, 60, 100
    root.fog.color = Engine.Color(0, 1, 0, 1)
    root:Apply()
    MapRootInfo.activeMapRootInfo = root
    ShaderManager.SetKeywordEnabled(ShaderKeywords.QV_FOG, true)
    local white = Engine.Color(1, 1, 1, 1)
    for i, z in ipairs({ 5, 20, 45 }) do
        quad(white, (i - 2) * 0.25 * z, 0, z, 0.2 * z, "QV/SceneLit")
    end
    frames(2)
    local last = -1
    for i = 1, 3 do
        local p = pixel(160 + (i - 2) * 39, 90)
        local fog = p.g - p.r
        check(fog > last + 0.1, "fog grows with distance", i, tostring(p))
        last = fog
    end

    -- The UI-hosted scene on a layer of its own, far from the main one.
    local layer = 12
    local red, blue = Engine.Color(1, 0, 0, 1), Engine.Color(0, 0, 1, 1)
    rig.sceneCameraMoverUI.position = Engine.Vector3(0, 100, 0)
    rig.sceneCameraUI.cullingMask = 1 << layer
    for _, q in ipairs({ { red, 101.5 }, { blue, 98.5 } }) do
        local node = quad(q[1], 0, q[2], 5, 3, "QV/SceneLit")
        node.layer = layer
    end
    local uiRoot = Engine.Node("UIMapRoot"):AddComponent(MapRootInfo)
    uiRoot.fog.enable = false
    uiRoot.entityLightSetting.ambient = Engine.Color(1, 1, 1, 0)
    uiRoot.entityLightSetting.lightColor = Engine.Color(0, 0, 0, 1)
    MapRootInfo.activeMapRootInfoUI = uiRoot
    local lit = post.renderPostProcessLit
    check(lit ~= nil, "the UI-scene chain")
    for _, samples in ipairs({ 1, 4 }) do
        lit:ToggleMSAA(samples)
        local capture = Engine.RenderTexture(128, 96, 0)
        lit.frameCapture = capture
        frames(2)
        local top, bottom = pixel(64, 80, capture), pixel(64, 16, capture)
        check(top.r > 0.95 and top.g < 0.05, "capture top, unfogged, samples", samples, tostring(top))
        check(bottom.b > 0.95 and bottom.r < 0.05, "capture bottom, samples", samples, tostring(bottom))
        check(rig.sceneCameraUI.targetTexture.antiAliasing == samples, "capture samples")
    end
    local fog = Engine.Shader.GetGlobalVector("_FogParams")
    check(fog.z ~= 0, "the main root's fog is in force after the UI scene")
    check(pixel(199, 90).g - pixel(199, 90).r > 0.1, "the main scene is fogged")
    lit.frameCapture = nil
    frames(1)
    check(rig.sceneCameraUI.targetTexture == nil, "capture off")
end)
