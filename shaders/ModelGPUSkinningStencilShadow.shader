// QV/ModelGPUSkinning for a GPU-skinned character inside the UI that casts a ground shadow:
// the character as the skinned shader draws it, then its posed silhouette flattened onto its
// ground plane marked in the stencil by the "_ShadowStencil" values (see QVUi.glsl).
Shader "Hidden/QV/ModelGPUSkinningStencilShadow"
Tags RenderType=Character Queue=Geometry
Property _ShadowStencil Float 0
Property _ShadowStencilComp Float 8
Property _ShadowStencilOp Float 0
Property _ShadowStencilReadMask Float 255
Property _StencilShadowXZScale Vector 0.7 0.7 0 0
Include "QVModelGPUSkinning.inc"
  Pass "StencilShadowMark"
    ColorMask 0
    ZWrite Off
    Cull Off
    multi_compile BONE2 BONE3 BONE4
    Stencil Ref [_ShadowStencil] Comp [_ShadowStencilComp] Pass [_ShadowStencilOp] ReadMask [_ShadowStencilReadMask]
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#include "QVSkinning.glsl"
#include "QVUi.glsl"
#ifdef QV_VERTEX
void main() {
    highp vec4 world = qv_ObjectToWorld * (QVSkinningObjectMatrix() * vec4(qv_Position, 1.0));
    gl_Position = QVUIPerspective(qv_MatrixVP * QVStencilShadowWorld(world));
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
#endif
    ENDGLSL
