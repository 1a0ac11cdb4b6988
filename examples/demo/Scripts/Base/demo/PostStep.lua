-- A post-processing step written in Lua: off-screen rendering with a soft bloom of only the
-- brightest parts, then a light vignette of a shader made from source, drawn after the bloom
-- into the chain's scratch target. The recorded buffer reads the vignette's strength from
-- its material each frame, so a scene can change it (PostStep.SetVignette) without a rebuild.
local PostStep = {}

local VIGNETTE = [[
Shader "Demo/Vignette"
Property _Strength Float 0.3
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

local material

-- 0 leaves the corners as they are; 1 darkens them well into the picture.
function PostStep.SetVignette(strength)
    material:SetFloat("_Strength", strength)
end

function PostStep.Install()
    -- Only what is brighter than the sunlit ground glows, and gently.
    Engine.Shader.SetGlobalFloat("_Threshold", 0.95)
    Engine.Shader.SetGlobalFloat("_BloomIntensity", 0.6)
    local post = PostProcessManager.instance
    post.isFBOEnabled = true
    post.isBloomEnabled = true
    post:ApplyChange()
    material = Engine.Material(Engine.Shader.FromSource(VIGNETTE))
    PostStep.SetVignette(0.3)
    local step = PostProcessExtendableStep()
    step.name = "vignette"
    step.enable = true
    step.onRenderAfterBloom = function(context)
        -- Draws the latest image into the chain's scratch target, which then holds the latest.
        local from, to = context.source, context.destination
        CommandBufferEx.BlitFullscreenTriangle(context.command, from, to, material, false)
        context.source, context.destination = to, from
    end
    post:RegisterStep(step)
    step.commandChanged = true
    return step
end

return PostStep
