// What the level-2a shadow camera draws on an optimised map, whose cut-out plants cast no shadow:
// the scene's depth and squared depth. One sub-shader per "RenderType" it draws.
Shader "Hidden/QV/ShadowDepthL2AOptimized"
Property _MainTex Texture white
Property _Cutoff Float 0.5
SubShader 0
Tags RenderType=Opaque
  Pass "QVShadowCasterL2"
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#ifdef QV_VERTEX
void main() {
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = QVShadowCasterL2();
}
#endif
    ENDGLSL
