// The bloom pyramid's passes: 0 keeps what is brighter than "_Threshold" (at most
// "_SceneMaxBloomLimit") and halves it, 1 shrinks it further, 2 grows it back one level,
// adding the level's own downsampled image ("_BloomTex"). Each tap averages four texels.
Shader "Hidden/QV/PostProcess/Bloom"
Tags RenderType=Opaque Queue=Geometry
Property _MainTex Texture black
Property _BloomTex Texture black
Property _Threshold Float 0.6
Property _SceneMaxBloomLimit Float 5
SubShader 0
  Pass "Prefilter"
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
#include "QVBlur.glsl"
uniform float _Threshold;
uniform float _SceneMaxBloomLimit;
#ifdef QV_FRAGMENT
void main() {
    vec3 c = Box4(_MainTex, v_uv);
    float bright = max(c.r, max(c.g, c.b));
    float keep = max(bright - _Threshold, 0.0) / max(bright, 0.0001);
    fragColor = vec4(min(c * keep, vec3(_SceneMaxBloomLimit)), 1.0);
}
#endif
    ENDGLSL
  Pass "Down"
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
#include "QVBlur.glsl"
#ifdef QV_FRAGMENT
void main() {
    fragColor = vec4(Box4(_MainTex, v_uv), 1.0);
}
#endif
    ENDGLSL
  Pass "Up"
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
#include "QVBlur.glsl"
uniform sampler2D _BloomTex;
#ifdef QV_FRAGMENT
void main() {
    fragColor = vec4(Box4(_MainTex, v_uv) + texture(_BloomTex, v_uv).rgb, 1.0);
}
#endif
    ENDGLSL
