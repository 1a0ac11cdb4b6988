-- The GPU-skinning shader warm-up: on Adreno and Mali it draws each keyword set through the
-- scene camera in its first frame and is gone in its next; on other GPUs it waits and draws
-- nothing; an empty list never finishes.
scenario(function()
    local mover = rig.sceneCameraMover.node
    local function draws(n)
        local before = Engine.Graphics.drawCalls
        frames(n)
        return Engine.Graphics.drawCalls - before
    end
    local base = draws(4)
    Engine.Graphics.OverrideDeviceName("SwiftShader")
    GPUSkinningShaderWarmup.WarnupKeywords({ "BONE2", "BONE2;RIM;IS_UI" }, true)
    check(draws(4) == base, "no draws on another GPU")
    local waiting = mover:GetComponent(GPUSkinningShaderWarmup)
    check(waiting and #waiting.m_materials == 0, "it waits")

    Engine.Graphics.OverrideDeviceName("Adreno (TM) 640")
    local extra = draws(4) - base
    check(extra == 4, "two sets, two instances each:", extra)
    check(mover:GetComponent(GPUSkinningShaderWarmup) == nil, "gone after its second frame")

    GPUSkinningShaderWarmup.WarnupKeywords({ "BONE2;HIGH_LIGHT_ON" }, false)
    extra = draws(4) - base
    check(extra == 1, "one draw each without instancing:", extra)

    GPUSkinningShaderWarmup.WarnupKeywords({}, true)
    check(draws(4) == base and mover:GetComponent(GPUSkinningShaderWarmup) ~= nil, "empty stays")
    Engine.Graphics.OverrideDeviceName("")
end)
