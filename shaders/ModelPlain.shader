// Characters posed on the CPU (an animator and a skinned mesh renderer), with the same surface
// as QV/ModelGPUSkinning, so that both ways of posing one model can be compared pixel for pixel.
Shader "QV/ModelPlain"
Tags RenderType=Opaque Queue=Geometry
Property _Color Color 1 1 1 1
Property _MainTex Texture white
Property _DissolveTex Texture white
Property _GlobalLightDirection Vector 0.3 0.8 -0.5 0
Property _SceneModelLightColor Color 1 1 1 1
Property _SceneModelAmbient Color 0.3 0.3 0.3 1
Property _BVEffect1 Vector 0 0 0 2
Property _BVEffect2 Vector 0 0 0 0
Property _NormalColor Color 0 0 0 0
Property _DissolveFactor Float 0
Property _RimColor Color 1 1 1 1
Property _RimParam Vector 0 2 1 0
Property _HighLightColor Vector 0 0 0 0
Property _HighLightParams Color 1 1 1 1
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _Stencil Float 0
Property _StencilComp Float 8
Property _StencilOp Float 0
Property _StencilReadMask Float 255
SubShader 100
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    ZWrite [_ZWrite]
    multi_compile _ RIM
    multi_compile _ HIGH_LIGHT_ON
    GLSL
#include "QVCommon.glsl"
#include "QVSkinning.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_normal;
QV_VARYING vec3 v_world;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_normal = QVObjectToWorldNormal(qv_Normal);
    v_world = world.xyz;
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = QVSkinningSurface(texture(_MainTex, v_uv) * v_color, v_normal, v_world, v_uv);
}
#endif
    ENDGLSL
