// Particles: each quad's four corners share its centre, and carry their corner (normal.xy)
// and size (normal.z), so the quad is turned toward whichever camera draws it. "_MainTex"
// times the particle colour, "_Color" and the tint; blending follows "_SrcBlend"/"_DstBlend"
// (alpha blending by default, 5 and 1 for additive).
Shader "QV/Particles/Billboard"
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
    vec3 centre = (qv_ObjectToWorld * vec4(qv_Position, 1.0)).xyz;
    vec3 right = vec3(qv_MatrixV[0][0], qv_MatrixV[1][0], qv_MatrixV[2][0]);
    vec3 up = vec3(qv_MatrixV[0][1], qv_MatrixV[1][1], qv_MatrixV[2][1]);
    vec3 world = centre + (right * qv_Normal.x + up * qv_Normal.y) * qv_Normal.z;
    v_world = world;
    v_uv = qv_UV;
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
