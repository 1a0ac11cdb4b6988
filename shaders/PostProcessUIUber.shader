// Draws the UI camera's image ("_MainTex") to the screen with the bloom of the whole frame
// ("_BloomTex2" times "_BloomIntensity") when BLOOM is on.
Shader "Hidden/QV/PostProcess/UIUber"
Tags RenderType=Opaque Queue=Geometry
Property _MainTex Texture black
Property _BloomTex2 Texture black
Property _BloomIntensity Float 1
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    multi_compile _ BLOOM
    GLSL
#include "QVBlur.glsl"
uniform sampler2D _BloomTex2;
uniform float _BloomIntensity;
#ifdef QV_FRAGMENT
void main() {
    vec3 c = texture(_MainTex, v_uv).rgb;
#ifdef BLOOM
    c += texture(_BloomTex2, v_uv).rgb * _BloomIntensity;
#endif
    fragColor = vec4(c, 1.0);
}
#endif
    ENDGLSL
