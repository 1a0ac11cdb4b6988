-- The UI background blur: the blur camera renders into a target that its buffer blurs in place;
-- each parameter set has its own target and buffer, also two sets that share a key.
scenario(function()
    quad(Engine.Color(1, 1, 1, 1), -2, 0, 5, 4)
    rig:SwitchToBlurCamera(true)
    local blur = rig.blurCamera.node:AddComponent(BlurCameraEffect)
    frames(2)
    check(BlurCameraEffect.instance == blur, "the live component")
    local first = blur.blurTexture
    check(first.width == 320 and first.height == 180, "a target of the screen's size")
    check(rig.blurCamera.targetTexture == first, "the camera renders into it")
    check(BlurCameraEffect.currentKey == 1000 + 100000 + 100 + 100, "the key of the defaults")
    -- The square's edge is soft in the blurred frame.
    local s = rig.blurCamera:WorldToScreenPoint(Engine.Vector3(0, 0, 5))
    local edge = pixel(math.floor(s.x), math.floor(s.y), first)
    check(edge.r > 0.1 and edge.r < 0.9, "the edge is blurred", tostring(edge))

    -- Another set with the same key: its own entries, and back to the first costs nothing.
    BlurCameraEffect.ResetBlurParamsV4(1, 1.1, 0, 1)
    check(BlurCameraEffect.currentKey == 101200, "the same key")
    local second, secondBuffer = blur.blurTexture, blur.commandBuffer
    check(second ~= first, "a set of its own")
    BlurCameraEffect.ResetBlurParamsV4(1, 1, 1, 1)
    check(blur.blurTexture == first and blur.commandBuffer ~= secondBuffer, "back to the first")
    BlurCameraEffect.ResetBlurParams(2, 1.5, 3)
    check(BlurCameraEffect.currentKey == 201900, "a key of the parameters")
    -- Releasing a key that is not current clears the camera's target; the current stays.
    local current = blur.blurTexture
    BlurCameraEffect.ReleaseCache(101200)
    check(rig.blurCamera.targetTexture == nil and blur.blurTexture == current, "release")

    -- A second component takes the slot; destroying the older leaves the newer in it.
    local holder = Engine.Node("other")
    holder:AddComponent(Engine.Camera).enabled = false
    local newer = holder:AddComponent(BlurCameraEffect)
    Engine.Object.Destroy(blur)
    frames(1)
    check(BlurCameraEffect.instance == newer, "the newer stays")
    rig:SwitchToBlurCamera(false)
end)
