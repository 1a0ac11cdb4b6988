// The ground shadow of a GPU-skinned character shown in the UI: the skinned vertex is taken
// into the shadow's local space ("_WorldToStencilShadowLocal"), flattened onto its ground
// plane, scaled by "_StencilShadowXZScale" and brought back ("_StencilShadowLocalToWorld").
// The stencil keeps each pixel from darkening twice.
Shader "Hidden/QV/ModelGPUSkinningStencilShadow"
Tags RenderType=GPUSkinning Queue=Transparent
Property _ShadowColor Color 0 0 0 0.5
Property _GPUSkinning_TextureMatrix Texture black
Property _GPUSkinning_TextureSize_NumPixelsPerFrame Vector 3 1 3 3
Property _GPUSkinning_FrameIndex_PixelSegmentation Vector 0 0 0 1
Property _GPUSkinning_FrameIndex_PixelSegmentation_Blend_CrossFade Vector 0 0 0 1
Property _BVEffect1 Vector 0 0 0 2
Property _BVEffect2 Vector 0 0 0 0
Property _StencilShadowXZScale Vector 1 1 0 0
Property _ShadowStencil Float 1
Property _ShadowStencilComp Float 6
Property _ShadowStencilOp Float 2
Property _ShadowStencilReadMask Float 255
SubShader 100
  Pass "Shadow"
    Blend SrcAlpha OneMinusSrcAlpha
    ZWrite Off
    Stencil Ref [_ShadowStencil] Comp [_ShadowStencilComp] Pass [_ShadowStencilOp] ReadMask [_ShadowStencilReadMask]
    multi_compile BONE2 BONE3 BONE4
    GLSL
#include "QVCommon.glsl"
#include "QVSkinning.glsl"
uniform vec4 _ShadowColor;
uniform vec4 _StencilShadowXZScale;
uniform mat4 _WorldToStencilShadowLocal;
uniform mat4 _StencilShadowLocalToWorld;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * (QVSkinningObjectMatrix() * vec4(qv_Position, 1.0));
    vec4 local = _WorldToStencilShadowLocal * world;
    local.xyz = vec3(local.x * _StencilShadowXZScale.x, 0.0, local.z * _StencilShadowXZScale.y);
    gl_Position = qv_MatrixVP * (_StencilShadowLocalToWorld * local);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = _ShadowColor;
}
#endif
    ENDGLSL
