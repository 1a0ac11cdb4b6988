// "_MainTex" tinted by "_Color"; blending and depth writing follow the material's "_SrcBlend",
// "_DstBlend" and "_ZWrite", so that one shader serves opaque and faded objects.
Shader "QV/Unlit/Texture"
Tags RenderType=Opaque Queue=Geometry
Property _Color Color 1 1 1 1
Property _MainTex Texture white
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _Cull Float 2
SubShader 100
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    ZWrite [_ZWrite]
    Cull [_Cull]
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
uniform sampler2D _MainTex;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
#endif
    ENDGLSL
