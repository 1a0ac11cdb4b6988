-- Red over blue stays red over blue: on the screen and in a capture, with one sample and four,
-- through the UI camera's full-screen triangle and through the chain's own blit.
scenario(function()
    local red, blue = Engine.Color(1, 0, 0, 1), Engine.Color(0, 0, 1, 1)
    quad(red, 0, 1.5, 5, 3)
    quad(blue, 0, -1.5, 5, 3)
    local function upright(target, where)
        local top, bottom = pixel(160, 150, target), pixel(160, 30, target)
        check(top.r > 0.9 and top.b < 0.1, where, "top", tostring(top))
        check(bottom.b > 0.9 and bottom.r < 0.1, where, "bottom", tostring(bottom))
    end
    frames(2)
    upright(nil, "plain")
    local capture = Engine.RenderTexture(320, 180, 24)
    for _, samples in ipairs({ 1, 4 }) do
        offscreen({ msaa = samples })
        local chain = post.renderPostProcess
        check(rig.sceneCamera.targetTexture ~= nil, "the scene renders off-screen")
        check(rig.sceneCamera.targetTexture.antiAliasing == samples, "samples")
        check(chain.needFlip == (samples > 1), "needFlip with", samples)
        upright(nil, "through the UI quad, samples " .. samples)
        chain.frameCapture = capture
        frames(2)
        upright(capture, "capture, samples " .. samples)
    end

    -- Blooming the whole final image: the UI camera renders into a target of its own and
    -- the scene chain, now sampled from there, flips and keeps one sample.
    local uiBloom = rig.uiCamera.node:AddComponent(RenderPostProcessUI)
    uiBloom.isBloomEnabled = true
    frames(3)
    check(RenderPostProcessUI.hasUIPostProcess, "UI post-processing")
    check(post.renderPostProcess.needFlip and Engine.Graphics.antiAliasing == 1, "flip, one sample")
    check(rig.uiCamera.targetTexture.name == "UICamera RenderTexture", "the UI target")
    upright(nil, "through the UI bloom")
    uiBloom.isBloomEnabled = false
    frames(3)
    check(rig.uiCamera.targetTexture == nil and not rig.uiCamera.allowMSAA, "UI bloom off")
    upright(nil, "after the UI bloom")
    Engine.Object.Destroy(uiBloom)
    frames(1)
    check(rig.uiCamera.allowMSAA and not RenderPostProcessUI.hasUIPostProcess, "UI bloom gone")

    -- Without a live UI camera the chain blits to the screen itself.
    local ui = rig.uiCamera
    check(ui.transform:GetChild(0).node.name == "PostProcessDrawOnUICamera", "the triangle")
    ui.node:SetActive(false)
    post.renderPostProcess.frameCapture = nil
    for _, samples in ipairs({ 1, 4 }) do
        offscreen({ msaa = samples })
        upright(nil, "blitted, samples " .. samples)
    end

    -- Off again, the scene camera draws to the screen as before.
    ui.node:SetActive(true)
    post.isFBOEnabled = false
    post:ApplyChange()
    frames(2)
    upright(nil, "off")
end)
