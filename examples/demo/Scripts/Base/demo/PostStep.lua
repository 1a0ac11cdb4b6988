-- A post-processing step written in Lua: off-screen rendering with bloom, then a vignette of a
-- shader made from source, drawn after the bloom into a temporary target of its own. Its
-- strength pulses through the material, which the recorded buffer reads each frame, so the
-- chain never needs a rebuild for it.
local PostStep = {}

local VIGNETTE = [[
Shader "Demo/Vignette"
Property _MainTex Texture black
Property _Strength Float 0.6
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
#include "QVBlur.glsl"
uniform float _Strength;
#ifdef QV_FRAGMENT
void main() {
    vec2 d = v_uv - 0.5;
    float edge = clamp(1.0 - dot(d, d) * 1.5 * _Strength, 0.0, 1.0);
    fragColor = vec4(texture(_MainTex, v_uv).rgb * edge, 1.0);
}
#endif
    ENDGLSL
]]

function PostStep.Install()
    local post = PostProcessManager.instance
    post.isFBOEnabled = true
    post.isBloomEnabled = true
    post:ApplyChange()
    local material = Engine.Material(Engine.Shader.FromSource(VIGNETTE))
    local target = Engine.Shader.PropertyToID("_DemoVignette")
    local step = PostProcessExtendableStep()
    step.name = "vignette"
    step.enable = true
    step.onUpdate = function()
        material:SetFloat("_Strength", 0.6 + 0.3 * math.sin(Engine.Time.time * 2))
    end
    step.onRenderAfterBloom = function(context)
        local cmd = context.command
        cmd:GetTemporaryRT(target, context.width, context.height, 0, Engine.FilterMode.Bilinear,
                           context.format, 1)
        local id = Engine.RenderTargetIdentifier(target)
        CommandBufferEx.BlitFullscreenTriangle(cmd, context.source, id, material, false)
        context.source = id
        local released = context.delayReleaseNameIDList
        released[#released + 1] = target
    end
    post:RegisterStep(step)
    step.commandChanged = true
    return step
end

return PostStep
