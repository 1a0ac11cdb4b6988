// A full-screen background: the quad's positions are already in clip space, behind everything.
// "_MainTex" with, under _TEX2_ON, "_Tex2" blended over it by its alpha; the second texture's
// coordinates come in the normals' x and y.
Shader "Game/FullScreen"
Tags RenderType=Background Queue=Background
Property _MainTex Texture white
Property _Tex2 Texture black
SubShader 100
  Pass
    ZWrite Off
    ZTest Always
    Cull Off
    multi_compile _ _TEX2_ON
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec2 v_uv2;
uniform sampler2D _MainTex;
uniform sampler2D _Tex2;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_UV;
    v_uv2 = qv_Normal.xy;
    gl_Position = vec4(qv_Position.xy, 1.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
#ifdef _TEX2_ON
    vec4 top = texture(_Tex2, v_uv2);
    c.rgb = mix(c.rgb, top.rgb, top.a);
#endif
    fragColor = vec4(c.rgb, 1.0);
}
#endif
    ENDGLSL
