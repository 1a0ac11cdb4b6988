-- Quiet frames replay the chain's buffers and skip the depth camera; settings churn leaves no
-- GL object behind; script steps run at their points and cannot break the picture.
scenario(function()
    board()
    local rebuilds, updates = 0, 0
    local step = PostProcessExtendableStep()
    step.enable = true
    step.onUpdate = function() updates = updates + 1 end
    step.onRenderAfterBloom = function(context)
        rebuilds = rebuilds + 1
        check(context.width == 320 and context.height == 180, "context size")
        check(context.command == context.commandAfterEverything, "command is the same buffer")
    end
    post:RegisterStep(step)
    offscreen({ isBloomEnabled = true, isDepthTextureEnabled = true })
    frames(3)
    local plain = grab()

    -- Quiet frames: no rebuild, and only the scene, UI-scene and UI cameras render.
    local before, renders = rebuilds, Engine.Graphics.cameraRenders
    frames(20)
    check(rebuilds == before, "quiet frames rebuild nothing", rebuilds - before)
    check(Engine.Graphics.cameraRenders - renders == 60, "quiet frames redraw no depth",
          Engine.Graphics.cameraRenders - renders)
    check(updates > 20, "the step updates every frame")

    -- A step that asks rebuilds once, in the same frame.
    step.commandChanged = true
    frames(1)
    check(rebuilds == before + 1 and not step.commandChanged, "commandChanged rebuilds once")

    -- The depth camera redraws once the view moves beyond its thresholds, or when told to.
    local mover = rig.sceneCameraMover
    local function depthRedraws(move)
        local r = Engine.Graphics.cameraRenders
        move()
        frames(1)
        return Engine.Graphics.cameraRenders - r - 3
    end
    local x = 0
    check(depthRedraws(function() x = x + 0.002; mover.localPosition = Engine.Vector3(x, 0, 0) end) == 0,
          "0.002 is still")
    check(depthRedraws(function() x = x + 0.003; mover.localPosition = Engine.Vector3(x, 0, 0) end) == 1,
          "0.003 moved")
    check(depthRedraws(function() post:SetDirty() end) == 1, "SetDirty redraws once")
    check(depthRedraws(function() end) == 0, "and only once")
    SkillEffectExtension.InitShake(rig.sceneCameraShaker, rig.sceneCameraHolder, true)
    local shake = Engine.Node("shake"):AddComponent(SkillEffectExtension)
    shake.height = 0.3
    check(depthRedraws(function() shake:ApplyShake() end) == 0, "a shake alone is no move")
    shake:RevertShake()
    check(not SkillEffectExtension.shaking, "the rig is at rest again")
    RenderPostProcess.pauseDepthTexture = true
    check(depthRedraws(function() mover.localPosition = Engine.Vector3(1, 0, 0) end) == 0, "paused")
    RenderPostProcess.pauseDepthTexture = false
    check(depthRedraws(function() end) == 1, "unpaused, the move counts")
    mover.localPosition = Engine.Vector3(0, 0, 0)
    frames(2)

    -- A failing script step is logged, and the rest of the rebuild still delivers the frame.
    local broken = PostProcessExtendableStep()
    broken.enable = true
    broken.keyword = "X_STEP"
    broken.onRenderBeforeBloom = function() error("step fails") end
    post:RegisterStep(broken)
    broken.commandChanged = true
    frames(2)
    check(difference(grab(), plain) < 0.01, "the picture stays")

    -- A hundred ApplyChange calls keep the count of live GL objects.
    frames(40)
    local live = Engine.Graphics.liveObjects
    for _ = 1, 100 do
        post:ApplyChange()
        frames(1)
    end
    frames(35)
    check(Engine.Graphics.liveObjects == live, "live GL objects", live, Engine.Graphics.liveObjects)
end)
