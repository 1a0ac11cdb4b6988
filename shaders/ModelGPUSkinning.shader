// Characters skinned on the GPU from a baked bone-matrix texture (see QVSkinning.glsl), drawn
// instanced: every per-instance value comes from the renderer's property block. They receive
// both shadow levels and cast through caster passes of their own (the pose is in the shader). Blending,
// depth writing and the UI stencil follow the material.
Shader "QV/ModelGPUSkinning"
Tags RenderType=Character Queue=Geometry
Include "QVModelGPUSkinning.inc"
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
