-- Each step changes the picture as it should while on and leaves it exactly as it was when off.
scenario(function()
    -- Bloom: a bright spot on black lights its neighbours and nothing far away.
    local spot = quad(Engine.Color(1, 1, 1, 1), 0, 0, 5, 0.6)
    offscreen()
    local beside, far = pixel(175, 90), pixel(40, 30)
    check(beside.r == 0 and far.r == 0, "black around the spot", tostring(beside))
    offscreen({ isBloomEnabled = true })
    check(post.isBloomEnabled, "this device renders to a floating-point format")
    local glow, farAfter = pixel(175, 90), pixel(40, 30)
    check(glow.r > 0.05, "the neighbour brightens", tostring(glow))
    check(farAfter.r == 0 and farAfter.g == 0, "far away stays black", tostring(farAfter))
    post.isBloomEnabled = false
    post:ApplyChange()
    frames(2)
    check(pixel(175, 90).r == 0, "bloom off")
    Engine.Object.Destroy(spot)

    board()
    frames(2)
    local plain = grab()

    -- Radial blur: on with a visible alpha, untouched at alpha 0.
    offscreen({ isRadialBlurEnabled = true })
    check(difference(grab(), plain) < 0.01, "radial blur inactive")
    post:ApplyRadialBlur(0.3, 1, 1)
    frames(2)
    check(difference(grab(), plain) > 0.2, "radial blur blurs")
    post:ApplyRadialBlur(0.3, 1, 0)
    frames(2)
    check(difference(grab(), plain) < 0.01, "radial blur off again")
    post.isRadialBlurEnabled = false

    -- Distortion.
    offscreen()
    post:ApplyDistort(true, 0.2, 0.02, 0.92)
    frames(2)
    check(difference(grab(), plain) > 0.2, "distortion bends")
    post:ApplyDistort(false, 0, 0, 0)
    frames(2)
    check(difference(grab(), plain) < 0.01, "distortion off")

    -- Water wave: runs for its duration, a wave started by the end callback runs on, and the
    -- last one ends by itself.
    local ended = 0
    post:ApplyWaterWave(true, 0.4, function()
        ended = ended + 1
        post:ApplyWaterWave(true, 0.4, nil)
    end)
    frames(8)
    check(post.isWaterWaveEnabled and difference(grab(), plain) > 0.2, "the wave ripples")
    frames(15)
    check(ended == 1 and post.isWaterWaveEnabled, "the second wave runs", ended)
    frames(30)
    check(not post.isWaterWaveEnabled, "the last wave ended by itself")
    check(difference(grab(), plain) < 0.01, "after the wave")

    -- Both motion blurs: a turning camera smears the board, a still one does not.
    local holder = rig.sceneCameraHolder
    local function turn(blurOn, depth)
        offscreen({ isMotionBlurEnabled = blurOn == 1, isMotionBlur2Enabled = blurOn == 2,
                    isDepthTextureEnabled = depth })
        for i = 1, 4 do
            holder.localEulerAngles = Engine.Vector3(0, i * 1.5, 0)
            frames(1)
        end
        local moving = grab()
        frames(3)
        local still = grab()
        holder.localEulerAngles = Engine.Vector3(0, 0, 0)
        frames(3)
        return moving, still
    end
    local sharpMoving, sharpStill = turn(0, false)
    for _, which in ipairs({ 1, 2 }) do
        local moving, still = turn(which, which == 1)
        check(difference(moving, sharpMoving) > 0.1, "motion blur", which, "smears")
        check(difference(still, sharpStill) < 0.01, "motion blur", which, "leaves a still view")
    end
    post.isMotionBlurEnabled, post.isMotionBlur2Enabled, post.isDepthTextureEnabled = false, false, false
    offscreen()
    check(difference(grab(), plain) < 0.01, "all off")
end)
