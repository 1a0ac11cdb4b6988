// Characters skinned on the GPU from a baked bone-matrix texture (see QVSkinning.glsl), drawn
// instanced: every per-instance value comes from the renderer's property block. They receive
// both shadow levels and cast through caster passes of their own (the pose is in the shader). Blending,
// depth writing and the UI stencil follow the material.
Shader "QV/ModelGPUSkinning"
Tags RenderType=Character Queue=Geometry
Property _Color Color 1 1 1 1
Property _UiTintColor Color 1 1 1 1
Property _ClipBox Vector -100000 -100000 100000 100000
Property _ClipOpen Vector 0 0 0 0
Property _MainTex Texture white
Property _DissolveTex Texture white
Property _GPUSkinning_TextureMatrix Texture black
Property _GPUSkinning_TextureSize_NumPixelsPerFrame Vector 3 1 3 3
Property _GPUSkinning_FrameIndex_PixelSegmentation Vector 0 0 0 1
Property _GPUSkinning_FrameIndex_PixelSegmentation_Blend_CrossFade Vector 0 0 0 1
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
    multi_compile BONE2 BONE3 BONE4
    multi_compile _ RIM
    multi_compile _ HIGH_LIGHT_ON
    multi_compile _ IS_UI
    multi_compile _ UI_SELF_SHADOW
    multi_compile _ UI_STENCIL_SHADOW
    multi_compile _ UI_CLIP
    multi_compile _ BRIEF_VARIANTS
    multi_compile _ ALPHA
    multi_compile _ ____QV_SHADOW_OFF
    multi_compile _ _QV_SHADOW_SCENE
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#define QV_MODEL_SHADOW(world) QVShadowFactor(world)
#include "QVSkinning.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_normal;
QV_VARYING vec3 v_world;
#ifdef QV_VERTEX
void main() {
    mat4 skin = QVSkinningObjectMatrix();
    vec4 world = qv_ObjectToWorld * (skin * vec4(qv_Position, 1.0));
    v_normal = QVObjectToWorldNormal(mat3(skin) * qv_Normal);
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
  Pass "QVShadowCasterL1"
    Tags LightMode=ShadowCaster
    multi_compile BONE2 BONE3 BONE4
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#include "QVSkinning.glsl"
#ifdef QV_VERTEX
void main() {
    gl_Position = qv_MatrixVP * (qv_ObjectToWorld * (QVSkinningObjectMatrix() * vec4(qv_Position, 1.0)));
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = QVShadowCasterL1();
}
#endif
    ENDGLSL
  Pass "QVShadowCasterL2"
    Tags LightMode=ShadowCaster
    multi_compile BONE2 BONE3 BONE4
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#include "QVSkinning.glsl"
#ifdef QV_VERTEX
void main() {
    gl_Position = qv_MatrixVP * (qv_ObjectToWorld * (QVSkinningObjectMatrix() * vec4(qv_Position, 1.0)));
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = QVShadowCasterL2();
}
#endif
    ENDGLSL
