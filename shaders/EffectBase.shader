// The plain effect surface: "_MainTex" times "_Color", the vertex colour and the tint, cut by
// the clip plane. Blending follows "_SrcBlend"/"_DstBlend".
Shader "QV/EffectBase"
Tags RenderType=Transparent Queue=Transparent
Property _Color Color 1 1 1 1
Property _MainTex Texture white
Property _MainTex_ST Vector 1 1 0 0
Property _UiTintColor Color 1 1 1 1
Property _ClipPanel Vector 0 0 0 0
Property _SrcBlend Float 5
Property _DstBlend Float 10
SubShader 100
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    ZWrite Off
    Cull Off
    GLSL
#include "QVCommon.glsl"
#include "QVEffects.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_world;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xyz;
    v_uv = qv_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = qv_VertexColor * qv_InstanceColor * _UiTintColor;
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (QVClipped(v_world)) discard;
    fragColor = texture(_MainTex, v_uv) * v_color;
}
#endif
    ENDGLSL
