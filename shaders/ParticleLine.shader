// Lines and trails: two vertices a point, with the direction along the strip as normal and the
// signed half width as uv.y; the strip is widened across the view of the drawing camera.
// "_MainTex" runs along the strip in u and across it in v.
Shader "QV/Particles/Line"
Tags RenderType=Transparent Queue=Transparent
Property _Color Color 1 1 1 1
Property _MainTex Texture white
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
#ifdef QV_VERTEX
void main() {
    vec3 point = (qv_ObjectToWorld * vec4(qv_Position, 1.0)).xyz;
    vec3 along = mat3(qv_ObjectToWorld) * qv_Normal;
    vec3 side = cross(along, qv_WorldSpaceCameraPos - point);
    if (dot(side, side) < 1e-12) side = vec3(qv_MatrixV[0][1], qv_MatrixV[1][1], qv_MatrixV[2][1]);
    vec3 world = point + normalize(side) * qv_UV.y;
    v_world = world;
    v_uv = vec2(qv_UV.x, qv_UV.y > 0.0 ? 1.0 : 0.0);
    v_color = qv_VertexColor * qv_InstanceColor * _UiTintColor;
    gl_Position = qv_MatrixVP * vec4(world, 1.0);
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
